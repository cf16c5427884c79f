#pragma once
// The window's own keys and focus: the tab ring, Esc, and the focus it hands on when it gets it.
#include <windows.h>

#include "platform/win/loaded_window.h"

namespace platform::win {

// A WM_KEYDOWN or WM_SYSKEYDOWN meant for the window or one of its controls, before the control sees
// it; true when the window took the key.
bool HandleWindowKey(LoadedWindow& window, const MSG& message);

// The control of the tab ring that the window gives the focus to when none is remembered: the first
// of the ring that is shown and enabled; nullptr when there is none.
HWND FirstOfTabRing(const LoadedWindow& window);

// Moves the focus to the next (or previous) control of the ring from the one that holds it now.
void MoveFocusAlongRing(const LoadedWindow& window, bool forward);

}  // namespace platform::win
