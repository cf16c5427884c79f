#include "app/program_start.h"

#include "calc/fpu_mode.h"
#include "platform/runtime.h"
#include "ui/main_window_ids.h"

namespace app {

int ProgramStart() {
  platform::NotifyRuntime(platform::kServiceRuntimeInit);
  // Whatever mode the start-up left: 64-bit significand, round to nearest, all exceptions masked.
  calc::ResetFpu();
  InitGlobals();
  platform::NotifyRuntime(platform::kServiceRegisterEndRoutine, ExitCleanup);
  platform::LoadStartWindow(ui::kMainWindow);
  platform::RunMessageLoop();
  return 0;
}

}  // namespace app
