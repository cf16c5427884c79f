#include "platform/win/window_keyboard.h"

namespace platform::win {
namespace {

bool KeyHeld(int key) { return GetKeyState(key) < 0; }

// Shown and enabled at this moment.
bool CanTakeFocus(HWND control) {
  return (GetWindowLongW(control, GWL_STYLE) & WS_VISIBLE) != 0 && IsWindowEnabled(control);
}

}  // namespace

HWND FirstOfTabRing(const LoadedWindow& window) {
  for (const size_t place : window.tabRing) {
    if (CanTakeFocus(window.controls[place])) return window.controls[place];
  }
  return nullptr;
}

void MoveFocusAlongRing(const LoadedWindow& window, bool forward) {
  const std::vector<size_t>& ring = window.tabRing;
  const size_t count = ring.size();
  if (count == 0) return;
  // From outside the ring, Tab goes to its first control and Shift+Tab to its last.
  size_t at = forward ? count - 1 : 0;
  if (const ControlRef current = ControlHolding(window, GetFocus())) {
    for (size_t i = 0; i < count; ++i) {
      if (ring[i] == current.place) at = i;
    }
  }
  for (size_t step = 1; step <= count; ++step) {
    const size_t i = forward ? (at + step) % count : (at + count - step % count) % count;
    HWND control = window.controls[ring[i]];
    if (CanTakeFocus(control)) {
      SetFocus(control);
      return;
    }
  }
}

bool HandleWindowKey(LoadedWindow& window, const MSG& message) {
  const bool shift = KeyHeld(VK_SHIFT);
  const bool control = KeyHeld(VK_CONTROL);
  const bool alt = KeyHeld(VK_MENU) || (message.lParam & KF_ALTDOWN << 16) != 0;
  if (message.message == WM_SYSKEYDOWN) {
    // Alt+F4 goes to the system's handling as if the window had the focus: a combo box would
    // take F4 for its list.
    if (message.wParam != VK_F4 || !alt || message.hwnd == window.handle) return false;
    DefWindowProcW(window.handle, WM_SYSKEYDOWN, message.wParam, message.lParam);
    return true;
  }
  switch (message.wParam) {
    case VK_TAB:
      if (control || alt) return false;
      MoveFocusAlongRing(window, !shift);
      return true;
    case VK_ESCAPE:
      if (shift || control || alt || !window.Settings().escCloses) return false;
      // As the close box does; the window and its state are gone afterwards.
      SendMessageW(window.handle, WM_SYSCOMMAND, SC_CLOSE, 0);
      return true;
    case VK_RETURN:
      if (shift || control || alt || !window.Settings().enterMovesFocus) return false;
      MoveFocusAlongRing(window, true);
      return true;
    default:
      return false;
  }
}

}  // namespace platform::win
