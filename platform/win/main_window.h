#pragma once
// The program's window class and window procedure; LoadStartWindow is declared in platform/runtime.h.

namespace platform::win {

// Unregisters the window classes that the platform registered (the window's and the label's).
void ReleaseWindowClasses();

}  // namespace platform::win
