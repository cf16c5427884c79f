/*
 * Drives the calculator's window as a user would and gives the tests ways to read back what
 * happened. Input is sent or posted first, then Pump lets the program's loop step handle it on
 * this same thread. Recorder routines, one for each pair of unit and event, append to the shared
 * lists behind ControlEvents and ClickRuns. Loading a fixture empties those lists, reads the
 * definition, makes the window and sets aside the events raised so far, so a test starts with an
 * empty event list.
 */
#include "user_input.h"

#include <commctrl.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <ostream>

#include "calc/conversion_routines.h"
#include "platform/memory.h"
#include "platform/runtime.h"
#include "platform/unit_properties.h"
#include "ui/main_window_ids.h"
#include "test_mouse.h"
#include "window_test_support.h"

namespace wintest {

// --- The mouse.

POINT CentreOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

POINT ScreenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

namespace {

POINT CursorNow() {
  POINT point{};
  GetCursorPos(&point);
  return point;
}

}  // namespace

void MoveMouseTo(POINT screen) {
  Send(MouseAt(screen));
  Pump();
  const POINT now = CursorNow();
  if (now.x != screen.x || now.y != screen.y) {
    ADD_FAILURE() << "the pointer went to " << now.x << "," << now.y << ", not " << screen.x << "," << screen.y;
  }
}

void PressMouse() {
  // Uses the pointer's present place, so MoveMouseTo has to come first.
  Send(MouseAt(CursorNow(), MOUSEEVENTF_LEFTDOWN));
  Pump();
}

void ReleaseMouse() {
  Send(MouseAt(CursorNow(), MOUSEEVENTF_LEFTUP));
  Pump();
}

// The press and the release go in together: a press on a scroll bar runs the system's own loop until
// the release, and this thread could not send it from inside that loop.
void ClickAt(POINT screen) {
  MoveMouseTo(screen);
  Clicks(screen, 1);
  Pump();
}

// --- Keys and typing.

void PostText(HWND target, const std::wstring& text) {
  for (const wchar_t c : text) {
    const SHORT key = VkKeyScanW(c);
    // The scan code goes into lParam from bit 16, above a repeat count of 1: scan code 2 gives
    // 0x20001. A character the layout has no key for gets scan code 0.
    const UINT scan = key != -1 ? MapVirtualKeyW(LOBYTE(key), MAPVK_VK_TO_VSC) : 0;
    PostMessageW(target, WM_CHAR, c, static_cast<LPARAM>(scan) << 16 | 1);
  }
  Pump(1);
}

void PressKey(UINT key, int times) {
  for (int i = 0; i < times; ++i) {
    // The focus is asked for anew each time, since the key before may have moved it.
    PostKey(GetFocus(), key);
    Pump(1);
  }
}

void TypeIntoFocusedBox(const std::wstring& text) {
  PressKey(VK_END);
  {
    // Shift is held only for this block, while PressKey has Home handled; still down at Delete, it
    // would make that key a cut to the clipboard.
    HeldKeys shift{VK_SHIFT};
    PressKey(VK_HOME);
  }
  PressKey(VK_DELETE);
  PostText(GetFocus(), text);
}

// --- Reading back.

std::wstring TextOf(HWND window) {
  // One place more than the length for the closing null, which GetWindowTextW writes but does not
  // count; the resize after it drops the null.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

RECT ClientRectOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

COLORREF ScreenPixel(POINT screen) {
  HDC dc = GetDC(nullptr);
  const COLORREF colour = GetPixel(dc, screen.x, screen.y);
  ReleaseDC(nullptr, dc);
  return colour;
}

int CountScreenPixels(const RECT& screen, COLORREF colour) {
  const int width = screen.right - screen.left;
  const int height = screen.bottom - screen.top;
  HDC dc = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // One copy into memory first, so the count reads a single picture of the screen and not the live
  // display pixel by pixel.
  BitBlt(memory, 0, 0, width, height, dc, screen.left, screen.top, SRCCOPY);
  int count = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) count += GetPixel(memory, x, y) == colour;
  }
  // A bitmap cannot be deleted while a device context has it selected.
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, dc);
  return count;
}

std::string ReadProperty(uint32_t unit, int32_t property) {
  char* text = platform::ReadUnitProperty(ui::kMainWindow, unit, property, platform::kWholeValue);
  std::string result = text != nullptr ? text : "";
  if (text != nullptr) platform::FreeMemory(text);
  return result;
}

// --- Recorded control events.

std::vector<ControlEvent>& ControlEvents() {
  static std::vector<ControlEvent> events;
  return events;
}

std::vector<ClickRun>& ClickRuns() {
  static std::vector<ClickRun> runs;
  return runs;
}

std::vector<int32_t> EventsOf(uint32_t unit, bool withFocus) {
  std::vector<int32_t> events;
  for (const ControlEvent& e : ControlEvents()) {
    if (e.unit == unit && (withFocus || (e.event != platform::kEventGotFocus && e.event != platform::kEventLostFocus))) {
      events.push_back(e.event);
    }
  }
  return events;
}

void PrintTo(const ControlEvent& event, std::ostream* out) {
  *out << Utf8(Expected(event.unit).name) << ":" << event.event;
}

namespace {

constexpr uint32_t kRecordedUnits[] = {ui::kUpperBoreList, ui::kLowerBoreList, ui::kUpperButton, ui::kLowerButton};
// Every event a list or a button could raise, those they never raise included.
constexpr int32_t kRecordedEvents[] = {0, 1, 2, 3, 4, -7, -8};

// Each pair of indexes makes a function of its own without parameters, with the unit and event
// fixed at compile time, so the routine itself knows what raised it.
template <size_t UnitIndex, size_t EventIndex>
void Record() {
  constexpr uint32_t unit = kRecordedUnits[UnitIndex];
  constexpr int32_t event = kRecordedEvents[EventIndex];
  ControlEvents().push_back({unit, event});
  if constexpr (event == platform::kEventMain && (unit == ui::kUpperButton || unit == ui::kLowerButton)) {
    MSG waiting;
    // Looks without removing, so the waiting input is still there to be handled afterwards. It
    // comes before the conversion, so it shows what was queued when the routine began.
    const bool input = PeekMessageW(&waiting, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE) ||
                       PeekMessageW(&waiting, nullptr, WM_MOUSEFIRST, WM_MOUSELAST, PM_NOREMOVE);
    ClickRuns().push_back({GetCurrentThreadId(), input});
    if (unit == ui::kUpperButton) {
      calc::CalcFlowFromVelocity();
    } else {
      calc::CalcVelocityFromFlow();
    }
  }
}

template <size_t UnitIndex, size_t... EventIndex>
void AddUnitRecorders(std::vector<Rebinding>& rebindings, std::index_sequence<EventIndex...>) {
  (rebindings.push_back({kRecordedUnits[UnitIndex], kRecordedEvents[EventIndex], Record<UnitIndex, EventIndex>}), ...);
}

// Folds over both index lists in order: 4 units times 7 events make 28 rebindings, grouped by
// unit.
template <size_t... UnitIndex>
std::vector<Rebinding> AllRecorders(std::index_sequence<UnitIndex...>) {
  std::vector<Rebinding> rebindings;
  (AddUnitRecorders<UnitIndex>(rebindings, std::make_index_sequence<std::size(kRecordedEvents)>{}), ...);
  return rebindings;
}

// Built once at first use and kept until the process ends, so each load can read the same
// definition.
const RebindingDefinition& Recording() {
  static const RebindingDefinition recording(ControlEventRecorders());
  return recording;
}

}  // namespace

std::vector<Rebinding> ControlEventRecorders() {
  return AllRecorders(std::make_index_sequence<std::size(kRecordedUnits)>{});
}

// --- Fixtures.

void CalculatorTest::SetUp() { Load(); }

void CalculatorTest::TearDown() {
  if (GetCapture() != nullptr) ReleaseCapture();
  // A test may have closed the window itself, so the handle is checked first.
  if (IsWindow(window_)) DestroyWindow(window_);
  Pump();
}

void CalculatorTest::Load() {
  platform::ResetRuntime();
  Calls().clear();
  ControlEvents().clear();
  ClickRuns().clear();
  ReadTheDefinition();
  platform::LoadStartWindow(ui::kMainWindow);
  window_ = FindMainWindow();
  // A failed ASSERT returns from Load, so nothing below works on a null window.
  ASSERT_NE(window_, nullptr);
  ParkMouse();
  Pump();
  // Taken after the pump, so that events from messages still queued at load count here too.
  eventsAtLoad_ = ControlEvents();
  ControlEvents().clear();
}

void CalculatorTest::ParkMouse() const {
  RECT client;
  GetClientRect(window_, &client);
  MoveMouseTo(ScreenPoint(window_, client.right - 10, client.bottom - 10));
}

void CalculatorTest::ReadTheDefinition() { platform::NotifyRuntime(platform::kServiceRuntimeInit); }

HWND CalculatorTest::Of(uint32_t unit) const { return Control(window_, unit); }

HWND CalculatorTest::ListOf(uint32_t unit) const {
  COMBOBOXINFO info{};
  // GetComboBoxInfo fails unless the size is filled in first.
  info.cbSize = sizeof info;
  GetComboBoxInfo(Of(unit), &info);
  return info.hwndList;
}

bool CalculatorTest::IsOpen(uint32_t unit) const { return SendMessageW(Of(unit), CB_GETDROPPEDSTATE, 0, 0) != FALSE; }

void RecordedCalculatorTest::ReadTheDefinition() {
  platform::ReadDefinition(Recording().Definition(), Recording().Routines());
}

}  // namespace wintest
