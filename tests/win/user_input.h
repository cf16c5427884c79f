#pragma once
// What the tests of the bore lists and the buttons share: the real window loaded in the test process,
// with the test routines or with every control event bound to a recorder, and input that reaches it
// as a user's does: the mouse through SendInput at real screen points, keys and typed characters
// posted with the lParams the keyboard gives them, all handled by the program's own loop step.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "window_test_support.h"

namespace wintest {

// --- The mouse, at real points of the screen.

// The centre of a window, or a point of its client area, in screen coordinates.
POINT CentreOf(HWND window);
POINT ScreenPoint(HWND window, int x, int y);
// Moves the pointer there, as the mouse does.
void MoveMouseTo(POINT screen);
void PressMouse();
void ReleaseMouse();
// Move, press, release, each followed by the program's loop step.
void ClickAt(POINT screen);

// --- Keys and typing.

// Posts the characters to the window as typed keys would bring them, one WM_CHAR each.
void PostText(HWND target, const std::wstring& text);
// Posts a key press and release (as PostKey) to whatever has the focus, and handles it.
void PressKey(UINT key, int times = 1);
// Empties the edit box with the focus by the keyboard (End, Shift+Home, Delete) and types the text.
void TypeIntoFocusedBox(const std::wstring& text);

// --- Reading back.

std::wstring TextOf(HWND window);
// A control's rectangle in the client coordinates of its parent.
RECT ClientRectOf(HWND control);
// What the screen shows at a point.
COLORREF ScreenPixel(POINT screen);
// How many pixels of a screen rectangle have exactly the colour.
int CountScreenPixels(const RECT& screen, COLORREF colour);
// A property read through the platform, freed; "" for none.
std::string ReadProperty(uint32_t unit, int32_t property);

// --- Control events, with every event of the lists and the buttons bound to a recorder.

struct ControlEvent {
  uint32_t unit;
  int32_t event;
  bool operator==(const ControlEvent&) const = default;
};
std::vector<ControlEvent>& ControlEvents();
// The recorders of every event of the two lists and the two buttons, for a definition of a test's own.
std::vector<Rebinding> ControlEventRecorders();
// What a bound button click saw while its routine ran.
struct ClickRun {
  DWORD thread;
  bool inputWaiting;  // a key or mouse message was still queued: the routine ran before it
};
std::vector<ClickRun>& ClickRuns();
// The recorded events of one unit, in order, without the focus events when asked.
std::vector<int32_t> EventsOf(uint32_t unit, bool withFocus = true);
void PrintTo(const ControlEvent& event, std::ostream* out);

// --- Fixtures: the real MainWindow made by the program's own road.

class CalculatorTest : public testing::Test {
 public:
  HWND Of(uint32_t unit) const;
  // The open list of a combo box, a window of its own on the desktop.
  HWND ListOf(uint32_t unit) const;
  bool IsOpen(uint32_t unit) const;
  // Puts the pointer over an empty corner of the window, where no list opens: a list that opens under
  // the pointer would follow it with its highlight.
  void ParkMouse() const;

 protected:
  void SetUp() override;
  void TearDown() override;
  // Loads the window afresh (after one that closed), with the definition of this fixture.
  void Load();
  virtual void ReadTheDefinition();

  HWND window_ = nullptr;
  // What the recorded controls raised while the window was loaded and shown.
  std::vector<ControlEvent> eventsAtLoad_;
};

// The same window, with every event of the two lists and the two buttons recorded; the buttons'
// clicks also run the real conversions.
class RecordedCalculatorTest : public CalculatorTest {
 protected:
  void ReadTheDefinition() override;
};

}  // namespace wintest
