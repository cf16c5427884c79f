#pragma once
// The mouse inside the tests' desktop, where the tests are its only hand.
//
// Under Xvfb no one else moves it, yet Wine's X11 side reports the display's pointer back as input of
// its own: every move through SendInput warps the display's pointer, and the report of a warp can
// arrive after the next move, so that for a moment the pointer stands where it was before (a press sent
// then lands on the old place, a move loop or an open list sees the pointer jump back). While the tests
// run, a low-level hook keeps every mouse input that SendInput did not make out of the system.
#include <windows.h>

namespace wintest {

// An absolute mouse input: to the screen point, then the button flags (none for a plain move). Every
// input carries its point, so that a press or a release lands there whatever came before it.
INPUT MouseAt(POINT screen, DWORD buttons = 0);
// The screen point of an input made by MouseAt.
POINT PointOf(const INPUT& mouse);

// Sends one input. A mouse input takes the display's pointer to its point first: while the hook is in
// place Wine leaves the display's pointer where it was, and GetCursorPos asks the display after a pause.
void Send(const INPUT& input);

// Presses and releases the left button there the number of times, quickly enough for two to make a
// double click.
void Clicks(POINT screen, int times);

// Keeps every mouse input but the tests' own out of the system while it lives. The hook runs on a thread
// of its own that does nothing else, so input never waits for a test that is busy.
class OnlyTestMouse {
 public:
  OnlyTestMouse();
  ~OnlyTestMouse();
  OnlyTestMouse(const OnlyTestMouse&) = delete;
  OnlyTestMouse& operator=(const OnlyTestMouse&) = delete;

 private:
  HANDLE thread_ = nullptr;
  DWORD threadId_ = 0;
};

}  // namespace wintest
