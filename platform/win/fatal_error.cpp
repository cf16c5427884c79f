// The fatal-error stop: the error box, then the end of the program with -1 and no end routines.
#include "platform/fatal_error.h"

#include <windows.h>

#include "platform/runtime.h"
#include "platform/win/text_encoding.h"

namespace platform {

void RaiseFatalError(const char* message, int32_t code) {
  // No routine runs from here on, not even while the box is open.
  StopDispatch();
  static bool raised = false;
  if (!raised) {
    raised = true;  // a second error while the box is shown (memory, say) ends at once
    const std::wstring text = win::WideFromGbk(ComposeFatalErrorText(message != nullptr ? message : "", code));
    MessageBoxW(nullptr, text.c_str(), win::WideFromGbk("错误").c_str(), MB_ICONERROR | MB_OK);
  }
  ClearEndRoutines();
  EndProgram(-1);
}

}  // namespace platform
