// The fatal-error stop: the error box, then the end of the program with -1 and no end routines.
#include "platform/win/fatal_error.h"

#include <windows.h>

#include <iterator>

#include "platform/fatal_error.h"
#include "platform/runtime.h"
#include "platform/win/text_encoding.h"

namespace platform::win {

void ShowFatalErrorBox(std::string_view text) {
  // On the stack: the box may stand for exhausted memory.
  wchar_t wideText[FatalText::kCapacity + 1];
  wchar_t title[8];
  WideFromGbk(text, wideText, std::size(wideText));
  WideFromGbk("错误", title, std::size(title));
  // Unowned: the program's window stays as it is behind the box, and the dispatch gate, not a disabled
  // window, keeps its clicks from running anything.
  MessageBoxW(nullptr, wideText, title, MB_ICONERROR | MB_OK);
}

}  // namespace platform::win

namespace platform {

void RaiseFatalError(const char* message, int32_t code) {
  // No routine runs from here on, not even while the box is open.
  StopDispatch();
  static bool raised = false;
  if (!raised) {
    raised = true;  // a second error while the box is shown (memory, say) ends at once
    win::ShowFatalErrorBox(ComposeFatalErrorText(message != nullptr ? message : "", code).View());
  }
  ClearEndRoutines();
  EndProgram(-1);
}

}  // namespace platform
