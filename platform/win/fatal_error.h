#pragma once
// The box of the fatal-error stop; RaiseFatalError itself is declared in platform/fatal_error.h.
#include <string_view>

namespace platform::win {

// Shows the text (code page 936) in the error box: no owner window, the title "错误", the error icon and
// a single OK button. Returns when the box is closed.
void ShowFatalErrorBox(std::string_view text);

}  // namespace platform::win
