#include "platform/win/start_up.h"

#include <windows.h>
#include <commctrl.h>

#include "calc/fpu_mode.h"
#include "platform/runtime.h"
#include "platform/win/loaded_window.h"
#include "platform/win/main_window.h"
#include "platform/win/message_loop.h"

namespace platform::win {

int RunProgram(int (*programStart)()) {
  // The platform computes in double precision; the start routine sets the program's own mode.
  calc::SetFpuControlWord(calc::kDoublePrecisionControlWord);
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES;
  InitCommonControlsEx(&controls);

  // Its result 0 only says that the message loop has run to its end.
  programStart();
  EndSequence();
  return QuitCode();
}

void EndSequence() {
  RunEndSequence();
  DestroyLoadedWindows();
  ReleaseWindowClasses();
}

}  // namespace platform::win

void platform::EndProgram(int32_t code) {
  platform::win::EndSequence();
  ExitProcess(static_cast<UINT>(code));
}
