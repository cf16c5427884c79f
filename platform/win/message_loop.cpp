/*
 * Takes messages off the thread's queue and offers key presses to the loaded window found for
 * their target before normal translation and dispatch. The blocking loop and the non-blocking
 * drain share one dispatch path, so both treat keys alike.
 */
#include "platform/win/message_loop.h"

#include "platform/runtime.h"
#include "platform/win/loaded_window.h"
#include "platform/win/window_keyboard.h"

namespace platform::win {
namespace {

bool g_loopEntered = false;
int g_quitCode = 0;

bool PreTranslate(const MSG& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
  LoadedWindow* window = LoadedWindowForKeyTarget(message.hwnd);
  return window != nullptr && HandleWindowKey(*window, message);
}

}  // namespace

void DispatchLoopMessage(MSG& message) {
  // A key the window took is not translated, so no WM_CHAR follows it.
  if (PreTranslate(message)) return;
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

bool ProcessPendingMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) return false;
    DispatchLoopMessage(message);
  }
  return true;
}

bool MessageLoopEntered() { return g_loopEntered; }

int QuitCode() { return g_quitCode; }

void ResetMessageLoop() {
  g_loopEntered = false;
  g_quitCode = 0;
}

}  // namespace platform::win

void platform::RunMessageLoop() {
  using namespace platform::win;
  if (!AnyWindowLoaded()) return;
  g_loopEntered = true;
  MSG message;
  BOOL got;
  while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) DispatchLoopMessage(message);
  // GetMessageW gives 0 for WM_QUIT and -1 on failure; a failure also ends the loop but leaves the
  // code as it was.
  if (got == 0) g_quitCode = static_cast<int>(message.wParam);
}
