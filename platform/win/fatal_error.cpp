// The fatal-error stop: the error box, then the end of the program with -1 and no end routines.
#include "platform/win/fatal_error.h"

#include <windows.h>

#include "platform/fatal_error.h"
#include "platform/runtime.h"
#include "platform/win/text_encoding.h"

namespace platform::win {

void ShowFatalErrorBox(std::string_view text) {
  // Unowned: the program's window stays as it is behind the box, and the dispatch gate, not a disabled
  // window, keeps its clicks from running anything.
  MessageBoxW(nullptr, WideFromGbk(text).c_str(), WideFromGbk("错误").c_str(), MB_ICONERROR | MB_OK);
}

}  // namespace platform::win

namespace platform {

void RaiseFatalError(const char* message, int32_t code) {
  // No routine runs from here on, not even while the box is open.
  StopDispatch();
  static bool raised = false;
  if (!raised) {
    raised = true;  // a second error while the box is shown (memory, say) ends at once
    win::ShowFatalErrorBox(ComposeFatalErrorText(message != nullptr ? message : "", code));
  }
  ClearEndRoutines();
  EndProgram(-1);
}

}  // namespace platform
