// The Windows entry point: the platform's start-up runs the program's start routine.
#include <windows.h>

#include "app/program_start.h"
#include "platform/win/start_up.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return platform::win::RunProgram(app::ProgramStart); }
