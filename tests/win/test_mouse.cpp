/*
 * Builds absolute mouse inputs from screen points, sends them through SendInput, and shuts out
 * other mouse input with a low-level hook. Clicks goes through MouseAt and Send, and Send turns
 * the input back into its point with PointOf, so the two conversions must stay inverse.
 * OnlyTestMouse runs the hook on a thread with its own message loop, from its constructor to its
 * destructor.
 */
#include "test_mouse.h"

#include <cstdio>

namespace wintest {

INPUT MouseAt(POINT screen, DWORD buttons) {
  // Absolute positions are in 65536ths of the screen; rounding up lands on the pixel itself.
  const LONG width = GetSystemMetrics(SM_CXSCREEN);
  const LONG height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input{};
  input.type = INPUT_MOUSE;
  // On a screen 1000 wide, x 100 gives 6554, which PointOf turns back into 100; rounding down
  // would give 6553 and then 99.
  input.mi.dx = (screen.x * 65536 + width - 1) / width;
  input.mi.dy = (screen.y * 65536 + height - 1) / height;
  input.mi.dwFlags = buttons | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  return input;
}

POINT PointOf(const INPUT& mouse) {
  return {static_cast<LONG>(static_cast<long long>(mouse.mi.dx) * GetSystemMetrics(SM_CXSCREEN) / 65536),
          static_cast<LONG>(static_cast<long long>(mouse.mi.dy) * GetSystemMetrics(SM_CYSCREEN) / 65536)};
}

void Send(const INPUT& input) {
  if (input.type == INPUT_MOUSE && (input.mi.dwFlags & MOUSEEVENTF_ABSOLUTE)) {
    const POINT point = PointOf(input);
    SetCursorPos(point.x, point.y);
  }
  INPUT copy = input;
  SendInput(1, &copy, sizeof copy);
}

void Clicks(POINT screen, int times) {
  for (int i = 0; i < times; ++i) {
    Send(MouseAt(screen, MOUSEEVENTF_LEFTDOWN));
    Send(MouseAt(screen, MOUSEEVENTF_LEFTUP));
  }
}

namespace {

LRESULT CALLBACK DropOtherMice(int code, WPARAM wParam, LPARAM lParam) {
  // A nonzero result swallows the input; what SendInput made carries the injected flag and goes
  // on.
  if (code == HC_ACTION && !(reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam)->flags & LLMHF_INJECTED)) return 1;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct HookStart {
  HANDLE ready;
  bool hooked;
};

DWORD WINAPI RunHook(void* parameter) {
  auto* start = static_cast<HookStart*>(parameter);
  HHOOK hook = SetWindowsHookExW(WH_MOUSE_LL, DropOtherMice, GetModuleHandleW(nullptr), 0);
  // Set before the event, because the constructor reads it as soon as its wait ends.
  start->hooked = hook != nullptr;
  MSG message;
  PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);  // the queue exists before the stop is posted
  SetEvent(start->ready);
  if (hook == nullptr) return 1;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  UnhookWindowsHookEx(hook);
  return 0;
}

}  // namespace

OnlyTestMouse::OnlyTestMouse() {
  HookStart start{CreateEventW(nullptr, TRUE, FALSE, nullptr), false};
  thread_ = CreateThread(nullptr, 0, RunHook, &start, 0, &threadId_);
  if (thread_ != nullptr) WaitForSingleObject(start.ready, INFINITE);
  CloseHandle(start.ready);
  if (!start.hooked) std::fprintf(stderr, "warning: no low-level mouse hook; the display's own pointer reports come in\n");
}

OnlyTestMouse::~OnlyTestMouse() {
  if (thread_ == nullptr) return;
  // WM_QUIT ends the GetMessageW loop, so the hook is removed by the thread that set it.
  PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
  WaitForSingleObject(thread_, INFINITE);
  CloseHandle(thread_);
}

}  // namespace wintest
