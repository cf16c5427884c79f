#pragma once
// The program's own start routine and the routines it registers and binds. ProgramStart lives apart
// from the other three (program_routines.cpp), so that a test program can pair the real start with
// routines of its own that report when they run.

namespace app {

// Reads the definition, sets the floating-point mode, shows the window and runs the message loop.
int ProgramStart();

void InitGlobals();
void ExitCleanup();
void MainWindowCreated();

}  // namespace app
