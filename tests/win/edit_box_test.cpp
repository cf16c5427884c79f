// The four edit boxes of the real MainWindow: made in the test process by the runtime the program
// uses, with a definition that binds the boxes' events to recorders, driven with real key and mouse
// messages through the program's own loop step, and read back through the Win32 API.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/conversion_routines.h"
#include "platform/memory.h"
#include "platform/runtime.h"
#include "platform/unit_properties.h"
#include "platform/win/control.h"
#include "ui/main_window_ids.h"
#include "clipboard.h"
#include "desktop_session.h"
#include "test_mouse.h"
#include "window_test_support.h"

namespace {

using wintest::Pump;
using wintest::ClipboardText;
using wintest::PutOnClipboard;

std::string Name(uint32_t unit) { return wintest::Utf8(wintest::Expected(unit).name); }

// --- Events of the boxes, and the buttons' clicks, in the order they were raised.

struct Event {
  uint32_t unit;
  int32_t event;
  bool operator==(const Event&) const = default;
};

void PrintTo(const Event& e, std::ostream* out) { *out << "{" << Name(e.unit) << ", " << e.event << "}"; }

std::vector<Event>& Events() {
  static std::vector<Event> events;
  return events;
}

template <uint32_t Unit, int32_t Number>
void Record() {
  Events().push_back({Unit, Number});
}

template <uint32_t Unit, void (*Conversion)()>
void Click() {
  Events().push_back({Unit, 0});
  Conversion();
}

constexpr uint32_t kBoxes[] = {ui::kVelocityInput, ui::kFlowResult, ui::kVelocityResult, ui::kFlowInput};
constexpr int32_t kTextChanged = 0, kGotFocus = -7, kLostFocus = -8;

// The real units, with every event of the boxes bound to a recorder and the buttons to the real
// conversions (recorded as well).
template <uint32_t... Box>
std::vector<wintest::Rebinding> BoxEventRecorders() {
  return {{Box, kTextChanged, Record<Box, kTextChanged>}...,
          {Box, kGotFocus, Record<Box, kGotFocus>}...,
          {Box, kLostFocus, Record<Box, kLostFocus>}...,
          {ui::kUpperButton, 0, Click<ui::kUpperButton, calc::CalcFlowFromVelocity>},
          {ui::kLowerButton, 0, Click<ui::kLowerButton, calc::CalcVelocityFromFlow>}};
}

const wintest::RebindingDefinition& BoxEventRecording() {
  static const wintest::RebindingDefinition definition(
      BoxEventRecorders<ui::kVelocityInput, ui::kFlowResult, ui::kVelocityResult, ui::kFlowInput>());
  return definition;
}

// --- Reading the boxes.

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::pair<DWORD, DWORD> Selection(HWND edit) {
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

std::pair<DWORD, DWORD> Caret(DWORD at) { return {at, at}; }

// A rectangle of a window in the client coordinates of another (nullptr: the screen).
RECT RectIn(HWND window, HWND frame, bool client) {
  RECT rect;
  if (client) {
    GetClientRect(window, &rect);
    MapWindowPoints(window, frame, reinterpret_cast<POINT*>(&rect), 2);
  } else {
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, frame, reinterpret_cast<POINT*>(&rect), 2);
  }
  return rect;
}

// The full line height of a font, internal leading included.
int LineHeightOf(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return metrics.tmHeight;
}

// What the screen shows of a window, copied once.
class ScreenShot {
 public:
  explicit ScreenShot(HWND window) {
    GetWindowRect(window, &rect_);
    const int width = rect_.right - rect_.left, height = rect_.bottom - rect_.top;
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    old_ = SelectObject(dc_, bitmap_);
    BitBlt(dc_, 0, 0, width, height, screen, rect_.left, rect_.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  }
  ~ScreenShot() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  ScreenShot(const ScreenShot&) = delete;
  ScreenShot& operator=(const ScreenShot&) = delete;

  // A pixel at a point of the screen.
  COLORREF At(POINT point) const { return GetPixel(dc_, point.x - rect_.left, point.y - rect_.top); }
  // How many pixels of a rectangle of the screen have exactly the colour.
  int Count(const RECT& area, COLORREF colour) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) count += At({x, y}) == colour;
    }
    return count;
  }

 private:
  RECT rect_{};
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

class EditBoxTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ResetRuntime();
    platform::ReadDefinition(BoxEventRecording().Definition(), BoxEventRecording().Routines());
    platform::LoadStartWindow(ui::kMainWindow);
    window_ = wintest::FindMainWindow();
    ASSERT_NE(window_, nullptr);
    Pump();
    Events().clear();
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    Pump();
    platform::ResetRuntime();
  }

  HWND Of(uint32_t unit) const { return wintest::Control(window_, unit); }

  void Focus(uint32_t unit) {
    SetFocus(Of(unit));
    Pump(1);
  }

  // Tab or Shift+Tab to the control with the focus, through the loop step.
  void PressTab(bool back = false) {
    wintest::HeldKeys held = back ? wintest::HeldKeys{VK_SHIFT} : wintest::HeldKeys{};
    wintest::PostKey(GetFocus(), VK_TAB);
    Pump(1);
  }

  // A key as the keyboard sends it, with modifiers held, to the control with the focus; the loop
  // step's translation makes the character.
  void PressKey(UINT key, std::initializer_list<int> modifiers = {}) {
    wintest::HeldKeys held{modifiers};
    wintest::PostKey(GetFocus(), key);
    Pump(1);
  }

  // Types each character as its key press: the key (with Shift if the layout needs it) goes down and
  // up, and the loop step translates it.
  void Type(const std::wstring& text) {
    for (const wchar_t ch : text) {
      const SHORT scan = VkKeyScanW(ch);
      ASSERT_NE(scan, -1) << "no key for " << static_cast<int>(ch);
      if (scan & 0x100) {
        PressKey(LOBYTE(scan), {VK_SHIFT});
      } else {
        PressKey(LOBYTE(scan));
      }
    }
  }

  // The mouse, through SendInput at a point of a control's client area, each step handled by the loop
  // step: the system does the hit testing and the activation as for a real mouse.
  static void SendMouse(DWORD flags, HWND control, POINT point) {
    ClientToScreen(control, &point);
    wintest::Send(wintest::MouseAt(point, flags));
    Pump(2);
  }
  void PressMouse(HWND control, POINT point, bool release = true) {
    SendMouse(0, control, point);
    SendMouse(MOUSEEVENTF_LEFTDOWN, control, point);
    if (release) ReleaseMouse(control, point);
  }
  void ReleaseMouse(HWND control, POINT point) { SendMouse(MOUSEEVENTF_LEFTUP, control, point); }
  POINT CentreOf(HWND control) {
    RECT client;
    GetClientRect(control, &client);
    return {client.right / 2, client.bottom / 2};
  }

  int Count(uint32_t unit, int32_t event) const {
    int count = 0;
    for (const Event& e : Events()) count += e.unit == unit && e.event == event;
    return count;
  }

  HWND window_ = nullptr;
};

// --- Settings

TEST_F(EditBoxTest, BoxesHoldExactlyTheirStylesTextsAndNoLengthLimit) {
  const LONG input = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | ES_LEFT | ES_AUTOHSCROLL;
  const LONG result = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | ES_LEFT | ES_MULTILINE | ES_AUTOVSCROLL |
                      ES_WANTRETURN | ES_READONLY;
  const struct {
    uint32_t unit;
    LONG style;
    const wchar_t* text;
  } boxes[] = {
      {ui::kVelocityInput, input, L"0.3"},
      {ui::kFlowResult, result, L""},
      {ui::kVelocityResult, result, L""},
      {ui::kFlowInput, input, L"0.1"},
  };
  for (const auto& box : boxes) {
    SCOPED_TRACE(Name(box.unit));
    HWND edit = Of(box.unit);
    EXPECT_EQ(GetWindowLongW(edit, GWL_STYLE), box.style);
    EXPECT_EQ(GetWindowLongW(edit, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, WS_EX_CLIENTEDGE);
    EXPECT_EQ(TextOf(edit), box.text);
    EXPECT_EQ(Selection(edit), Caret(0));
    // No limit: the largest length the class knows.
    EXPECT_GE(static_cast<DWORD>(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEu);
  }
}

TEST_F(EditBoxTest, FontsFollowTheControlFontRule) {
  for (const uint32_t unit : kBoxes) {
    SCOPED_TRACE(Name(unit));
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(Of(unit), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW made{};
    ASSERT_EQ(GetObjectW(font, sizeof made, &made), static_cast<int>(sizeof made));
    EXPECT_EQ(made.lfHeight, -19);
    EXPECT_EQ(made.lfWeight, 700);
    EXPECT_EQ(made.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(made.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(made.lfItalic | made.lfUnderline | made.lfStrikeOut, 0);
    EXPECT_EQ(made.lfFaceName[0], L'\0');
  }
}

// A single-line box is at least a full line and the sunken edge high; its text line is exactly one
// line high and centred inside the edge, an odd pixel going below. The multi-line boxes keep their
// height and give the whole inside to the text.
TEST_F(EditBoxTest, SingleLinesAreCentredInsideTheEdgeAndMultiLinesFillIt) {
  const int edge = GetSystemMetrics(SM_CYEDGE);
  for (const uint32_t unit : kBoxes) {
    SCOPED_TRACE(Name(unit));
    HWND edit = Of(unit);
    const wintest::ExpectedControl& expected = wintest::Expected(unit);
    const int line = LineHeightOf(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
    const bool single = (GetWindowLongW(edit, GWL_STYLE) & ES_MULTILINE) == 0;
    const RECT outer = RectIn(edit, window_, false);
    EXPECT_EQ(outer.left, expected.left);
    EXPECT_EQ(outer.top, expected.top);
    EXPECT_EQ(outer.right - outer.left, expected.width);
    const int height = single ? std::max(expected.height, line + 2 * edge) : expected.height;
    EXPECT_EQ(outer.bottom - outer.top, height) << "line height " << line;

    const RECT client = RectIn(edit, window_, true);
    EXPECT_EQ(client.left - outer.left, GetSystemMetrics(SM_CXEDGE));
    EXPECT_EQ(outer.right - client.right, GetSystemMetrics(SM_CXEDGE));
    const int inside = height - 2 * edge;
    if (single) {
      EXPECT_EQ(client.bottom - client.top, line);
      EXPECT_EQ(client.top - outer.top, edge + (inside - line) / 2);
    } else {
      EXPECT_EQ(client.top - outer.top, edge);
      EXPECT_EQ(client.bottom - client.top, inside);
    }
    // The first line of text, and the caret, stand at the top of the text area.
    SetWindowTextW(edit, L"12");
    SetFocus(edit);
    Pump(1);
    EXPECT_EQ(HIWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)), 0);
    POINT caret{-1, -1};
    GetCaretPos(&caret);
    EXPECT_EQ(caret.y, 0);
  }
}

// --- The rewrite on focus loss

// Ways in which the focus leaves the upper input box. Each leaves the focus elsewhere.
enum class Leave { Tab, ShiftTab, ClickOnResultBox, ClickOnBoreList, PressOnButton, Deactivation };

const char* NameOf(Leave leave) {
  switch (leave) {
    case Leave::Tab: return "Tab";
    case Leave::ShiftTab: return "Shift+Tab";
    case Leave::ClickOnResultBox: return "a click on the result box";
    case Leave::ClickOnBoreList: return "a click on the bore list";
    case Leave::PressOnButton: return "a mouse press on the button";
    case Leave::Deactivation: return "another window activated";
  }
  return "";
}

class RewriteTest : public EditBoxTest {
 protected:
  // Moves the focus away from the upper input box and notes what the box holds while the focus is
  // elsewhere; after a deactivation the window is activated again.
  void LeaveInputBox(Leave leave) {
    HWND input = Of(ui::kVelocityInput);
    ASSERT_EQ(GetFocus(), input);
    switch (leave) {
      case Leave::Tab: PressTab(); break;
      case Leave::ShiftTab: PressTab(true); break;
      case Leave::ClickOnResultBox: PressMouse(Of(ui::kFlowResult), {5, 5}); break;
      case Leave::ClickOnBoreList: {
        HWND list = Of(ui::kUpperBoreList);
        PressMouse(list, CentreOf(list));
        SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
        Pump(1);
        break;
      }
      case Leave::PressOnButton: {
        HWND button = Of(ui::kUpperButton);
        PressMouse(button, CentreOf(button), false);
        // The button has the focus while the mouse is still down.
        EXPECT_EQ(GetFocus(), button);
        break;
      }
      case Leave::Deactivation: {
        other_ = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(other_, nullptr);
        SetActiveWindow(other_);
        Pump();
        EXPECT_NE(GetActiveWindow(), window_);
        break;
      }
    }
    EXPECT_NE(GetFocus(), input) << NameOf(leave);
    away_ = TextOf(input);
    eventsAway_ = Events();
    // Back to the starting state: the button released beside itself (no click), the window active.
    if (leave == Leave::PressOnButton) ReleaseMouse(Of(ui::kUpperButton), {-20, -20});
    if (leave == Leave::Deactivation) {
      SetActiveWindow(window_);
      DestroyWindow(other_);
      Pump();
    }
  }

  void TearDown() override {
    if (other_ != nullptr && IsWindow(other_)) DestroyWindow(other_);
    EditBoxTest::TearDown();
  }

  HWND other_ = nullptr;
  std::wstring away_;
  std::vector<Event> eventsAway_;
};

std::string Utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
  return utf8;
}

TEST_F(RewriteTest, TheTextBecomesItsNumberHoweverTheFocusLeaves) {
  const struct {
    std::wstring before;
    std::wstring after;
  } cases[] = {
      {L"0.30", L"0.3"},
      {L".5", L"0.5"},
      {L"5.", L"5"},
      {L"-.5", L"-0.5"},
      {L"007", L"7"},
      {L"1.2.3", L"1.2"},
      {L"1-2", L"1"},
      {L"3-", L"3"},
      {L"-", L""},
      {L".", L""},
      {L"-.", L""},
      {L"--5", L""},
      {L"0", L""},
      {L"0.000", L""},
      {L"-0", L""},
      {L"-0.0", L""},
      {L"", L""},
      {L"0.3", L"0.3"},
      {L"0.1", L"0.1"},
      {L"1e-005", L"1e-005"},
      {L"1234567890123", L"1234567890123"},
      {L"12345678901234", L"1.234567890123e+013"},
      {L"99999999999999", L"1e+014"},
      {L"100000000000000000000", L"1e+020"},
      {L"3.14159265358979", L"3.14159265359"},
      {L"123456.7890123456", L"123456.7890123"},
      {L"0.0001", L"0.0001"},
      {L"0.00001", L"1e-005"},
      {L"1" + std::wstring(309, L'0'), L"1.#INF"},
      {L"1.#INF", L"1"},
      {L"-1.#INF", L"-1"},
      {L"1d2", L"100"},
      {L"1e5", L"100000"},
      {L" 12", L"12"},
      {L"12abc", L"12"},
      {L"1,5", L"1"},
      {L"abc", L""},
      {L"0x10", L""},
      {L"1e-400", L""},
      {L"１２．５", L""},
      {L"12流量", L"12"},
      {L"流量12", L""},
  };
  const Leave ways[] = {Leave::Tab, Leave::ShiftTab, Leave::ClickOnResultBox, Leave::ClickOnBoreList,
                        Leave::PressOnButton, Leave::Deactivation};
  HWND input = Of(ui::kVelocityInput);
  size_t i = 0;
  for (const auto& c : cases) {
    const Leave leave = ways[i++ % std::size(ways)];
    SCOPED_TRACE("\"" + Utf8(c.before) + "\" left by " + NameOf(leave));
    Focus(ui::kVelocityInput);
    SetWindowTextW(input, c.before.c_str());
    Events().clear();
    LeaveInputBox(leave);
    EXPECT_EQ(away_, c.after);
    // Exactly one change for a rewrite, none when the text stays; the focus loss after it.
    const bool changed = c.before != c.after;
    std::vector<Event> expected;
    if (changed) expected.push_back({ui::kVelocityInput, kTextChanged});
    expected.push_back({ui::kVelocityInput, kLostFocus});
    std::vector<Event> boxEvents;
    for (const Event& e : eventsAway_) {
      if (e.unit == ui::kVelocityInput) boxEvents.push_back(e);
    }
    EXPECT_EQ(boxEvents, expected);
    EXPECT_EQ(Count(ui::kUpperButton, 0), 0);
  }
}

TEST_F(RewriteTest, TheCaretKeepsItsPlaceOrGoesToTheEndOfAShorterText) {
  HWND input = Of(ui::kVelocityInput);
  Focus(ui::kVelocityInput);
  SendMessageW(input, EM_SETSEL, 0, -1);
  Type(L"0.30");
  ASSERT_EQ(TextOf(input), L"0.30");
  ASSERT_EQ(Selection(input), Caret(4));
  PressTab();
  EXPECT_EQ(TextOf(input), L"0.3");
  EXPECT_EQ(Selection(input), Caret(3));
  // Coming back selects nothing and finds the caret where the rewrite left it.
  PressTab(true);
  ASSERT_EQ(GetFocus(), input);
  EXPECT_EQ(Selection(input), Caret(3));

  const struct {
    const wchar_t* before;
    DWORD start, end;
    const wchar_t* after;
    DWORD caret;
  } cases[] = {
      {L"0.30", 0, 4, L"0.3", 0},                                // all selected: before the first character
      {L"12345678901234", 5, 5, L"1.234567890123e+013", 5},      // a longer text keeps the place
      {L"007.50", 2, 5, L"7.5", 2},                              // a selection: its start
      {L"1.5abcdef", 9, 9, L"1.5", 3},                           // beyond the new end: at the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.before));
    Focus(ui::kVelocityInput);
    SetWindowTextW(input, c.before);
    SendMessageW(input, EM_SETSEL, c.start, c.end);
    PressTab();
    EXPECT_EQ(TextOf(input), c.after);
    EXPECT_EQ(Selection(input), Caret(c.caret));
  }
}

// A press on the upper button takes the focus; the input box rewrites before the click's conversion
// reads it.
TEST_F(RewriteTest, AClickOnTheButtonConvertsTheRewrittenText) {
  HWND input = Of(ui::kVelocityInput);
  Focus(ui::kVelocityInput);
  PutOnClipboard(L"１２．５");
  SendMessageW(input, EM_SETSEL, 0, -1);
  SendMessageW(input, WM_PASTE, 0, 0);
  ASSERT_EQ(TextOf(input), L"１２．５");
  Events().clear();
  HWND button = Of(ui::kUpperButton);
  PressMouse(button, CentreOf(button));
  EXPECT_EQ(TextOf(input), L"");
  EXPECT_EQ(TextOf(Of(ui::kFlowResult)), L"0.000");
  const std::vector<Event> expected{{ui::kVelocityInput, kTextChanged},
                                    {ui::kVelocityInput, kLostFocus},
                                    {ui::kUpperButton, 0},
                                    {ui::kFlowResult, kTextChanged}};
  EXPECT_EQ(Events(), expected);
}

// Pasted text of any size and content is rewritten at once. Wine's EDIT class lays out a long run of
// digits in time that grows with the square of its length (pasting a megabyte of them takes minutes
// there), so those runs are kept short; every other text is a megabyte.
TEST_F(RewriteTest, APasteOfAnySizeAndContentIsRewrittenPromptly) {
  const auto repeated = [](const std::wstring& piece, size_t size) {
    std::wstring text;
    while (text.size() < size) text += piece;
    return text;
  };
  constexpr size_t kMegabyte = 1 << 20;
  const struct {
    const char* what;
    std::wstring pasted;
    std::wstring after;
  } cases[] = {
      {"a number and letters", L"12" + repeated(L"x", kMegabyte), L"12"},
      {"Chinese", repeated(L"流量", kMegabyte), L""},
      {"a number and Chinese", L"-2.5" + repeated(L"流量 m3/h ", kMegabyte), L"-2.5"},
      {"control characters", L"\t3.5" + repeated(L"\x01\x1f\t", kMegabyte), L"3.5"},
      {"digits", repeated(L"7", 8000), L"1.#INF"},
      {"full-width digits", repeated(L"１２．５", 8000), L""},
  };
  HWND input = Of(ui::kVelocityInput);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Focus(ui::kVelocityInput);
    PutOnClipboard(c.pasted);
    SendMessageW(input, EM_SETSEL, 0, -1);
    SendMessageW(input, WM_PASTE, 0, 0);
    ASSERT_EQ(static_cast<size_t>(GetWindowTextLengthW(input)), c.pasted.size()) << "pasted unfiltered";
    // The box shows the paste, as it has by the time the user goes on. Wine lays out the whole text
    // when it first draws it or is first asked for a place in it; left to the rewrite, that layout of
    // the megabyte would be timed as part of it.
    UpdateWindow(input);
    Events().clear();
    const auto start = std::chrono::steady_clock::now();
    SetFocus(Of(ui::kFlowResult));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(TextOf(input), c.after);
    EXPECT_EQ(Count(ui::kVelocityInput, kTextChanged), 1);
    // Well under a tenth of a second; Wine and a busy machine get room.
    EXPECT_LT(elapsed, std::chrono::milliseconds(500));
    std::printf("  rewrite of %zu characters (%s): %lld ms\n", c.pasted.size(), c.what,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count()));
  }
}

// Neither kind selects anything when the focus comes back: the caret is where it was left.
TEST_F(EditBoxTest, FocusGainedChangesNothing) {
  const struct {
    uint32_t unit;
    const char* text;
    DWORD caret;
  } boxes[] = {{ui::kFlowInput, "0.1", 2}, {ui::kVelocityResult, "28.274", 3}};
  for (const auto& box : boxes) {
    SCOPED_TRACE(Name(box.unit));
    HWND edit = Of(box.unit);
    platform::WriteUnitProperty(ui::kMainWindow, box.unit, platform::kPropertyContent, -1, box.text);
    Focus(box.unit);
    SendMessageW(edit, EM_SETSEL, box.caret, box.caret);
    PressTab();
    ASSERT_NE(GetFocus(), edit);
    Events().clear();
    PressTab(true);
    ASSERT_EQ(GetFocus(), edit);
    EXPECT_EQ(Selection(edit), Caret(box.caret));
    EXPECT_EQ(Count(box.unit, kGotFocus), 1);
    EXPECT_EQ(Count(box.unit, kTextChanged), 0);
  }
}

TEST_F(EditBoxTest, AResultBoxDoesNotRewriteAndBothKindsRaiseTheirFocusEvents) {
  platform::WriteUnitProperty(ui::kMainWindow, ui::kFlowResult, platform::kPropertyContent, -1, "0.30");
  Focus(ui::kVelocityInput);
  Events().clear();
  PressTab();  // 编辑框1 to 编辑框2
  PressTab();  // on to 按钮1
  EXPECT_EQ(TextOf(Of(ui::kFlowResult)), L"0.30");
  const std::vector<Event> expected{{ui::kVelocityInput, kLostFocus},
                                    {ui::kFlowResult, kGotFocus},
                                    {ui::kFlowResult, kLostFocus}};
  EXPECT_EQ(Events(), expected);
}

// --- Typing

TEST_F(EditBoxTest, OnlyDigitsMinusAndPointAreTypedIntoAnInputBox) {
  HWND input = Of(ui::kFlowInput);
  Focus(ui::kFlowInput);
  SetWindowTextW(input, L"");
  Events().clear();
  Type(L"abc e+, xyzED");
  PressKey(VK_RETURN);
  EXPECT_EQ(TextOf(input), L"");
  EXPECT_EQ(Count(ui::kFlowInput, kTextChanged), 0);

  Type(L"--1.2.3-");
  EXPECT_EQ(TextOf(input), L"--1.2.3-");
  EXPECT_EQ(Count(ui::kFlowInput, kTextChanged), 8);
  SendMessageW(input, EM_SETSEL, 2, 2);
  Type(L".-");
  EXPECT_EQ(TextOf(input), L"--.-1.2.3-");
  PressKey(VK_BACK);
  EXPECT_EQ(TextOf(input), L"--.1.2.3-");

  // Characters from 128 on, as a keyboard layout or an input method would bring them: a full-width
  // digit and point, an ideograph, a Latin-1 sign, DEL.
  for (const wchar_t ch : {L'１', L'．', L'流', L'\xB7', L'\x7F'}) {
    PostMessageW(input, WM_CHAR, ch, 1);
    Pump(1);
  }
  EXPECT_EQ(TextOf(input), L"--.1.2.3-");

  // Pasting puts anything in: Ctrl+V, Shift+Insert, and the context menu's Paste. Undo and cut are
  // control characters too. Each is one change.
  PutOnClipboard(L"1e5 x");
  SendMessageW(input, EM_SETSEL, 0, -1);
  const struct {
    const char* what;
    std::function<void()> action;
    const wchar_t* after;
  } edits[] = {
      {"Ctrl+V", [&] { PressKey('V', {VK_CONTROL}); }, L"1e5 x"},
      {"Shift+Insert", [&] { PressKey(VK_INSERT, {VK_SHIFT}); }, L"1e5 x1e5 x"},
      {"Paste", [&] { SendMessageW(input, WM_PASTE, 0, 0); }, L"1e5 x1e5 x1e5 x"},
      {"Ctrl+Z", [&] { PressKey('Z', {VK_CONTROL}); }, L"--.1.2.3-"},  // the pastes, all at once
      {"Ctrl+X",
       [&] {
         SendMessageW(input, EM_SETSEL, 0, 5);
         PressKey('X', {VK_CONTROL});
       },
       L"2.3-"},
      {"Delete", [&] { PressKey(VK_DELETE); }, L".3-"},
  };
  SendMessageW(input, EM_SETSEL, 0, -1);
  for (const auto& edit : edits) {
    SCOPED_TRACE(edit.what);
    Events().clear();
    edit.action();
    EXPECT_EQ(TextOf(input), edit.after);
    EXPECT_EQ(Count(ui::kFlowInput, kTextChanged), 1);
  }
  EXPECT_EQ(ClipboardText(), L"--.1.");
}

TEST_F(EditBoxTest, AResultBoxTakesNoTypingButItsTextCanBeSelectedAndCopied) {
  HWND box = Of(ui::kVelocityResult);
  platform::WriteUnitProperty(ui::kMainWindow, ui::kVelocityResult, platform::kPropertyContent, -1, "28.274");
  Focus(ui::kVelocityResult);
  Events().clear();
  PutOnClipboard(L"9");
  Type(L"12.5");
  PressKey(VK_BACK);
  PressKey(VK_DELETE);
  PressKey(VK_RETURN);
  PressKey('V', {VK_CONTROL});
  PressKey('X', {VK_CONTROL});
  SendMessageW(box, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(box), L"28.274");
  EXPECT_EQ(Count(ui::kVelocityResult, kTextChanged), 0);

  SendMessageW(box, EM_SETSEL, 0, -1);
  PressKey('C', {VK_CONTROL});
  EXPECT_EQ(ClipboardText(), L"28.274");
  SendMessageW(box, EM_SETSEL, 3, 6);
  SendMessageW(box, WM_COPY, 0, 0);
  EXPECT_EQ(ClipboardText(), L"274");
}

// --- Writing and reading the text

TEST_F(EditBoxTest, AWriteShowsTheNewTextFromItsStartAndChangesOnce) {
  // A result wider than the box wraps; after the write its first line shows.
  HWND result = Of(ui::kFlowResult);
  const char* wide = "3848389171073778900000000000000000000000000.000";
  platform::WriteUnitProperty(ui::kMainWindow, ui::kFlowResult, platform::kPropertyContent, -1, wide);
  EXPECT_GT(SendMessageW(result, EM_GETLINECOUNT, 0, 0), 1);
  Focus(ui::kFlowResult);
  PressKey(VK_END, {VK_CONTROL});
  ASSERT_GT(SendMessageW(result, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the last line is shown";
  Events().clear();
  platform::WriteUnitProperty(ui::kMainWindow, ui::kFlowResult, platform::kPropertyContent, -1, wide);
  EXPECT_EQ(SendMessageW(result, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  EXPECT_EQ(Selection(result), Caret(0));
  EXPECT_EQ(Events(), (std::vector<Event>{{ui::kFlowResult, kTextChanged}}));
  EXPECT_EQ(GetWindowLongW(result, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL), 0);

  // An input box scrolled to its end shows the written text from its start; the write is neither
  // filtered nor rewritten, whatever it holds.
  HWND input = Of(ui::kVelocityInput);
  Focus(ui::kVelocityInput);
  SetWindowTextW(input, L"123456789012345678901234567890");
  PressKey(VK_END);
  ASSERT_LT(static_cast<short>(LOWORD(SendMessageW(input, EM_POSFROMCHAR, 0, 0))), 0) << "scrolled sideways";
  Events().clear();
  platform::WriteUnitProperty(ui::kMainWindow, ui::kVelocityInput, platform::kPropertyContent, -1,
                              "1e5 流量 abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(TextOf(input), L"1e5 流量 abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(Selection(input), Caret(0));
  const int firstX = static_cast<short>(LOWORD(SendMessageW(input, EM_POSFROMCHAR, 0, 0)));
  EXPECT_GE(firstX, 0);
  EXPECT_LT(firstX, 8);
  EXPECT_EQ(Events(), (std::vector<Event>{{ui::kVelocityInput, kTextChanged}}));

  // None writes the empty text, once; reading an empty box gives none.
  Events().clear();
  platform::WriteUnitProperty(ui::kMainWindow, ui::kVelocityInput, platform::kPropertyContent, -1, nullptr);
  EXPECT_EQ(TextOf(input), L"");
  EXPECT_EQ(Events(), (std::vector<Event>{{ui::kVelocityInput, kTextChanged}}));
  EXPECT_EQ(platform::ReadUnitProperty(ui::kMainWindow, ui::kVelocityInput, platform::kPropertyContent, -1), nullptr);
}

TEST_F(EditBoxTest, AReadGivesTheWholeTextInCodePage936) {
  HWND input = Of(ui::kFlowInput);
  const std::wstring pasted = L"１２．５ 流量" + std::wstring(70000, L'9');
  SetWindowTextW(input, pasted.c_str());
  char* text = platform::ReadUnitProperty(ui::kMainWindow, ui::kFlowInput, platform::kPropertyContent, -1);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::string(text), "１２．５ 流量" + std::string(70000, '9'));
  platform::FreeMemory(text);
}

// --- Look

// Every box is white inside, the read-only ones too; the results show red and blue.
TEST_F(EditBoxTest, TextsShowTheirColoursOnWhite) {
  const struct {
    uint32_t unit;
    COLORREF text;
  } boxes[] = {
      {ui::kVelocityInput, RGB(0, 0, 0)},
      {ui::kFlowResult, RGB(255, 0, 0)},
      {ui::kVelocityResult, RGB(0, 96, 192)},
      {ui::kFlowInput, RGB(0, 0, 0)},
  };
  for (const auto& box : boxes) {
    platform::WriteUnitProperty(ui::kMainWindow, box.unit, platform::kPropertyContent, -1, "88.888");
  }
  Focus(ui::kUpperBoreList);
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();
  const ScreenShot shot(window_);
  const COLORREF white = RGB(255, 255, 255);
  for (const auto& box : boxes) {
    SCOPED_TRACE(Name(box.unit));
    const RECT client = RectIn(Of(box.unit), nullptr, true);
    const int area = (client.right - client.left) * (client.bottom - client.top);
    const int text = shot.Count(client, box.text);
    const int background = shot.Count(client, white);
    EXPECT_GT(text, 30);
    EXPECT_GT(background, area / 2);
    // The part of the box right of the text is all background.
    const RECT beyond{client.right - 12, client.top, client.right, client.bottom};
    EXPECT_EQ(shot.Count(beyond, white), 12 * (client.bottom - client.top));
    EXPECT_EQ(shot.Count(client, GetSysColor(COLOR_BTNFACE)), 0);
  }
}

// The layout of a single line, seen in a box with room to spare: a 31-pixel box made by the module
// itself, with a yellow background so that the strips show.
TEST_F(EditBoxTest, ATallerSingleLineCentresItsLineAndItsStripsAreBorderInItsBackground) {
  const platform::Unit& real = platform::CompiledDefinition().windows.front().units[16];
  ASSERT_EQ(real.id, ui::kVelocityInput);
  static platform::EditBoxSettings settings;
  settings = *real.editBox;
  settings.text = "1234";
  settings.backColour = RGB(255, 255, 0);
  platform::Unit unit = real;
  unit.top = 280;
  unit.height = 31;
  unit.editBox = &settings;
  HWND edit = platform::win::kEditBoxKind.create({ui::kMainWindow, unit, window_, 999, WS_CHILD | WS_TABSTOP});
  ASSERT_NE(edit, nullptr);
  ShowWindow(edit, SW_SHOWNA);
  UpdateWindow(edit);
  Pump();

  const int edge = GetSystemMetrics(SM_CYEDGE);
  const int line = LineHeightOf(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  const int spare = 31 - 2 * edge - line;
  ASSERT_GE(spare, 2) << "line height " << line;
  const RECT outer = RectIn(edit, nullptr, false);
  const RECT client = RectIn(edit, nullptr, true);
  EXPECT_EQ(outer.bottom - outer.top, 31);
  EXPECT_EQ(client.top - outer.top, edge + spare / 2);
  EXPECT_EQ(outer.bottom - client.bottom, edge + spare - spare / 2);
  // The text and the caret stand on the line.
  Focus(ui::kVelocityInput);
  SetFocus(edit);
  Pump(1);
  EXPECT_EQ(HIWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)), 0);
  POINT caret{};
  GetCaretPos(&caret);
  EXPECT_EQ(caret.y, 0);

  // The strips are border: the system's own hit test, and a real click there, places no caret.
  const int x = (client.left + client.right) / 2;
  const auto hit = [edit](int px, int py) { return SendMessageW(edit, WM_NCHITTEST, 0, MAKELPARAM(px, py)); };
  EXPECT_EQ(hit(x, outer.top + edge), HTBORDER);
  EXPECT_EQ(hit(x, client.top - 1), HTBORDER);
  EXPECT_EQ(hit(x, client.top), HTCLIENT);
  EXPECT_EQ(hit(x, client.bottom - 1), HTCLIENT);
  EXPECT_EQ(hit(x, client.bottom), HTBORDER);
  EXPECT_EQ(hit(x, outer.bottom - edge - 1), HTBORDER);
  SendMessageW(edit, EM_SETSEL, 0, 0);
  // Just right of the start of the last character.
  const POINT endOfText{static_cast<short>(LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 3, 0))) + 2, 0};
  ASSERT_LT(endOfText.x, client.right - client.left);
  PressMouse(edit, {endOfText.x, -1});
  EXPECT_EQ(Selection(edit), Caret(0)) << "a click on the strip above";
  PressMouse(edit, {endOfText.x, client.bottom - client.top});
  EXPECT_EQ(Selection(edit), Caret(0)) << "a click on the strip below";
  PressMouse(edit, {endOfText.x, line / 2});
  EXPECT_GE(Selection(edit).first, 3u) << "a click on the line";

  // The strips are painted in the box's background, on the screen and for PrintWindow.
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  const COLORREF yellow = RGB(255, 255, 0);
  {
    const ScreenShot shot(window_);
    const RECT top{client.left, outer.top + edge, client.right, client.top};
    const RECT bottom{client.left, client.bottom, client.right, outer.bottom - edge};
    EXPECT_EQ(shot.Count(top, yellow), (top.right - top.left) * (top.bottom - top.top));
    EXPECT_EQ(shot.Count(bottom, yellow), (bottom.right - bottom.left) * (bottom.bottom - bottom.top));
  }
  {
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, outer.right - outer.left, 31);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    PrintWindow(edit, dc, 0);
    EXPECT_EQ(GetPixel(dc, (outer.right - outer.left) / 2, edge), yellow);
    EXPECT_EQ(GetPixel(dc, (outer.right - outer.left) / 2, 31 - edge - 1), yellow);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  DestroyWindow(edit);
}

}  // namespace

int main(int argc, char** argv) { return wintest::RunTestsInDesktop(argc, argv); }
