#include "app/program_start.h"

namespace app {

// The program holds no global state to set up or to clean up, and does nothing when its window is made.
void InitGlobals() {}
void ExitCleanup() {}
void MainWindowCreated() {}

}  // namespace app
