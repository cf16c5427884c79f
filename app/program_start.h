#pragma once
// The program's own start routine and the routines it registers and binds.

namespace app {

// Reads the definition, sets the floating-point mode, shows the window and runs the message loop.
int ProgramStart();

void InitGlobals();
void ExitCleanup();
void MainWindowCreated();

}  // namespace app
