// The real MainWindow, made in the test process by the runtime the program uses, driven with messages
// and read back through the Win32 API.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/fpu_mode.h"
#include "platform/fatal_error.h"
#include "platform/memory.h"
#include "platform/runtime.h"
#include "platform/unit_properties.h"
#include "platform/win/fatal_error.h"
#include "platform/win/message_loop.h"
#include "platform/win/start_up.h"
#include "platform/win/text_encoding.h"
#include "ui/main_window_ids.h"
#include "desktop_session.h"
#include "test_mouse.h"
#include "window_test_support.h"

namespace {

using wintest::Control;
using wintest::Pump;

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// A control's rectangle in the client coordinates of the window.
RECT ClientRectOf(HWND control) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// A control's name, as UTF-8 so that a failure reads well in the log.
std::string NameOf(HWND control) {
  const uint32_t unit = wintest::UnitOf(control);
  return unit != 0 ? wintest::Utf8(wintest::Expected(unit).name) : "(not a control)";
}

std::vector<std::string> Names(std::initializer_list<const char*> names) {
  std::vector<std::string> result;
  for (const char* name : names) result.push_back(wintest::Utf8(name));
  return result;
}

// Reads a property through the platform and frees the text; "" stands for none.
std::string ReadText(uint32_t unit, int32_t property) {
  char* text = platform::ReadUnitProperty(ui::kMainWindow, unit, property, platform::kWholeValue);
  std::string result = text != nullptr ? text : "";
  if (text != nullptr) platform::FreeMemory(text);
  return result;
}

// --- Input as the user gives it, through SendInput.

using wintest::MouseAt;

std::vector<INPUT> ClickAt(POINT screen) {
  return {MouseAt(screen), MouseAt(screen, MOUSEEVENTF_LEFTDOWN), MouseAt(screen, MOUSEEVENTF_LEFTUP)};
}

std::vector<INPUT> DoubleClickAt(POINT screen) {
  return {MouseAt(screen), MouseAt(screen, MOUSEEVENTF_LEFTDOWN), MouseAt(screen, MOUSEEVENTF_LEFTUP),
          MouseAt(screen, MOUSEEVENTF_LEFTDOWN), MouseAt(screen, MOUSEEVENTF_LEFTUP)};
}

// Press at one point, move there in two steps, release.
std::vector<INPUT> Drag(POINT from, POINT to) {
  const POINT half{(from.x + to.x) / 2, (from.y + to.y) / 2};
  return {MouseAt(from), MouseAt(from, MOUSEEVENTF_LEFTDOWN), MouseAt(half), MouseAt(to),
          MouseAt(to, MOUSEEVENTF_LEFTUP)};
}

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

// Presses and releases of the keys, one after the other.
std::vector<INPUT> Keys(std::initializer_list<WORD> keys) {
  std::vector<INPUT> inputs;
  for (const WORD key : keys) {
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
  }
  return inputs;
}

// Sends the inputs one at a time, as a hand would; from a thread other than the one they go to.
void SendPaced(const std::vector<INPUT>& inputs) {
  for (const INPUT& input : inputs) {
    wintest::Send(input);
    Sleep(15);
  }
}

// Sends the inputs from another thread, one at a time as a hand would, while this thread runs the
// program's loop step: a press on the title bar runs the system's move loop inside that step until the
// button is released, so the release must come from elsewhere.
void PlayInput(std::vector<INPUT> inputs) {
  std::atomic<bool> done{false};
  std::thread hand([&] {
    SendPaced(inputs);
    done = true;
  });
  while (!done) {
    platform::win::ProcessPendingMessages();
    Sleep(5);
  }
  hand.join();
  Pump();
}

BOOL CALLBACK FindShownMenu(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wstring(name) != L"#32768" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}

// Whether the GUI thread is in a menu of the window.
bool InMenuOf(DWORD gui, HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(gui, &info) && (info.flags & GUI_INMENUMODE) && info.hwndMenuOwner == window;
}

// In a menu of the window whose list is shown: the system has set its items' states by then.
bool MenuShownFor(DWORD gui, HWND window) {
  bool shown = false;
  EnumThreadWindows(gui, FindShownMenu, reinterpret_cast<LPARAM>(&shown));
  return shown && InMenuOf(gui, window);
}

// Runs the action on another thread as soon as the GUI thread has entered a menu of the window, while
// this thread keeps the program's loop step going (the menu's own loop runs inside it). The action
// returns whether it ends the menu itself; a menu still open then is ended afterwards. False when no
// menu came within five seconds.
template <class Action>
bool WhileMenuIsOpen(HWND window, Action action) {
  const DWORD gui = GetCurrentThreadId();
  std::atomic<bool> done{false};
  bool opened = false;
  std::thread watcher([&] {
    for (int i = 0; i < 500 && !(opened = MenuShownFor(gui, window)); ++i) Sleep(10);
    if (opened) {
      if (action()) {
        for (int i = 0; i < 500 && IsWindow(window) && InMenuOf(gui, window); ++i) Sleep(10);
      }

      if (IsWindow(window) && InMenuOf(gui, window)) {
        DWORD_PTR result = 0;  // the window's default handling ends the menu
        SendMessageTimeoutW(window, WM_CANCELMODE, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
      }
    }
    done = true;
  });
  while (!done) {
    platform::win::ProcessPendingMessages();
    Sleep(5);
  }
  watcher.join();
  Pump();
  return opened;
}

// The position of the menu's selected item, or -1.
int SelectedItem(HMENU menu) {
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (GetMenuState(menu, i, MF_BYPOSITION) & MF_HILITE) return i;
  }
  return -1;
}

// For an open menu, from another thread: moves the selection down to the item with the command, a
// press at a time, each waited for, and chooses it with Enter; false if it does not get there, and
// then it leaves the menu with Esc (Wine's system menu has an item of its own, About Wine, that would
// open a dialog).
bool ChooseInOpenMenu(HMENU menu, UINT command) {
  const int count = GetMenuItemCount(menu);
  int target = -1;
  for (int i = 0; i < count; ++i) {
    if (GetMenuItemID(menu, i) == command) target = i;
  }
  for (int press = 0; target != -1 && press <= count && SelectedItem(menu) != target; ++press) {
    const int before = SelectedItem(menu);
    SendPaced(Keys({VK_DOWN}));
    for (int i = 0; i < 500 && SelectedItem(menu) == before; ++i) Sleep(10);
  }
  const bool arrived = target != -1 && SelectedItem(menu) == target;
  SendPaced(arrived ? Keys({VK_RETURN}) : Keys({VK_ESCAPE, VK_ESCAPE}));
  return arrived;
}

// Opens the system menu as Alt+Space does, from the control with the focus, and runs the action while
// it is open.
template <class Action>
bool WithSystemMenuOpen(HWND window, Action action) {
  wintest::HeldKeys held{VK_MENU};
  const LPARAM data = 1 | static_cast<LPARAM>(MapVirtualKeyW(VK_SPACE, MAPVK_VK_TO_VSC)) << 16 | KF_ALTDOWN << 16;
  PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_SPACE, data);
  return WhileMenuIsOpen(window, action);
}

RECT OuterRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

POINT Offset(POINT point, int dx, int dy) { return {point.x + dx, point.y + dy}; }

// The middle of the stretch of the title bar's middle row where the window's hit test gives the code;
// {-1, -1} if there is none.
int TitleBarRow(HWND window) {
  return OuterRect(window).top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2;
}

POINT TitleBarPoint(HWND window, LRESULT hit) {
  const RECT outer = OuterRect(window);
  const int y = TitleBarRow(window);
  int first = -1, last = -1;
  for (int x = outer.left; x < outer.right; ++x) {
    if (SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) != hit) continue;
    if (first == -1) first = x;
    last = x;
  }
  return first == -1 ? POINT{-1, -1} : POINT{(first + last) / 2, y};
}

POINT TitleBarMiddle(HWND window) {
  const RECT outer = OuterRect(window);
  return {(outer.left + outer.right) / 2, TitleBarRow(window)};
}

POINT ClientToScreenPoint(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  return point;
}

// The keys that reach a control's own window procedure, after the window's pre-translation.
class KeyRecorder {
 public:
  explicit KeyRecorder(HWND control) : control_(control) {
    SetWindowSubclass(control_, Record, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  }
  ~KeyRecorder() { RemoveWindowSubclass(control_, Record, kSubclassId); }
  KeyRecorder(const KeyRecorder&) = delete;
  KeyRecorder& operator=(const KeyRecorder&) = delete;
  bool Saw(UINT message, WPARAM key) const {
    return std::find(keys_.begin(), keys_.end(), std::make_pair(message, key)) != keys_.end();
  }

 private:
  static constexpr UINT_PTR kSubclassId = 0x7E57;
  static LRESULT CALLBACK Record(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
      reinterpret_cast<KeyRecorder*>(data)->keys_.emplace_back(message, wParam);
    }
    return DefSubclassProc(control, message, wParam, lParam);
  }
  HWND control_;
  std::vector<std::pair<UINT, WPARAM>> keys_;
};

class MainWindowTest : public testing::Test {
 protected:
  void SetUp() override { Load(); }
  void TearDown() override { Close(); }

  // The program's own road: RuntimeInit, then LoadStartWindow.
  void Load() {
    platform::ResetRuntime();
    wintest::Calls().clear();
    platform::NotifyRuntime(platform::kServiceRuntimeInit);
    platform::LoadStartWindow(ui::kMainWindow);
    window_ = wintest::FindMainWindow();
    ASSERT_NE(window_, nullptr);
    Pump();
  }

  void Close() {
    if (IsWindow(window_)) DestroyWindow(window_);
    Pump();
  }

  HWND Of(uint32_t unit) const { return Control(window_, unit); }

  // Posts Tab (Shift+Tab when back) to the control with the focus, and pumps it through the loop step.
  void PressTab(bool back) {
    wintest::HeldKeys held = back ? wintest::HeldKeys{VK_SHIFT} : wintest::HeldKeys{};
    wintest::PostKey(GetFocus(), VK_TAB);
    Pump(1);
  }

  HWND window_ = nullptr;
};

TEST_F(MainWindowTest, IsACentredFixedTopLevelWindow) {
  // Overlapped windows always get WS_CLIPSIBLINGS from the system; the program asks for no more.
  const LONG style = GetWindowLongW(window_, GWL_STYLE);
  EXPECT_EQ(style & ~WS_CLIPSIBLINGS, WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | WS_VISIBLE);
  EXPECT_EQ(GetWindowLongW(window_, GWL_EXSTYLE) & ~WS_EX_WINDOWEDGE, 0);
  EXPECT_EQ(GetWindow(window_, GW_OWNER), nullptr);
  EXPECT_EQ(GetMenu(window_), nullptr);
  EXPECT_EQ(TextOf(window_), L"Tavrolin流量计算器");

  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  ASSERT_EQ(std::to_string(screenWidth) + "x" + std::to_string(screenHeight), wintest::DesktopSize());
  RECT outer;
  GetWindowRect(window_, &outer);
  EXPECT_EQ(outer.left, (screenWidth - 600) / 2);
  EXPECT_EQ(outer.top, (screenHeight - 400) / 2);
  EXPECT_EQ(outer.right - outer.left, 600);
  EXPECT_EQ(outer.bottom - outer.top, 400);
  // The screens that the tests run on (see CMakeLists.txt), with the outer rectangle each one gives.
  struct Placement {
    int screenWidth, screenHeight;
    RECT outer;
  };
  const Placement placements[] = {
      {1024, 768, {212, 184, 812, 584}},
      {800, 600, {100, 100, 700, 500}},
      {801, 600, {100, 100, 700, 500}},  // 100.5 truncated
      {599, 500, {0, 50, 600, 450}},      // -0.5 truncated toward zero, not -1
      {598, 500, {-1, 50, 599, 450}},     // partly off the screen
  };
  for (const Placement& placement : placements) {
    if (placement.screenWidth != screenWidth || placement.screenHeight != screenHeight) continue;
    EXPECT_TRUE(EqualRect(&outer, &placement.outer))
        << outer.left << "," << outer.top << "," << outer.right << "," << outer.bottom;
  }

  EXPECT_EQ(GetClassLongW(window_, GCL_STYLE), CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS);
  EXPECT_EQ(GetClassLongPtrW(window_, GCLP_HBRBACKGROUND), 0);
  EXPECT_EQ(reinterpret_cast<HCURSOR>(GetClassLongPtrW(window_, GCLP_HCURSOR)), LoadCursorW(nullptr, IDC_ARROW));
  // Both icons from the one 32 x 32 image, at the system's large and small icon sizes.
  for (const auto& [which, width, height] : {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON},
                                             std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
    SCOPED_TRACE(which);
    HICON icon = reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, which, 0));
    ICONINFO info{};
    ASSERT_TRUE(icon != nullptr && GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof colour, &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    EXPECT_EQ(colour.bmWidth, GetSystemMetrics(width));
    EXPECT_EQ(colour.bmHeight, GetSystemMetrics(height));
  }
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0)), GetStockObject(DEFAULT_GUI_FONT));
}

TEST_F(MainWindowTest, TwentyControlsStandAtTheirPlacesWithTheirIds) {
  int children = 0;
  for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) ++children;
  EXPECT_EQ(children, 20);

  for (const wintest::ExpectedControl& expected : wintest::kExpectedControls) {
    SCOPED_TRACE(wintest::Utf8(expected.name));
    HWND control = GetDlgItem(window_, expected.childId);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(GetParent(control), window_);
    EXPECT_EQ(ClassOf(control), expected.className);
    const RECT rect = ClientRectOf(control);
    EXPECT_EQ(rect.left, expected.left);
    EXPECT_EQ(rect.top, expected.top);
    EXPECT_EQ(rect.right - rect.left, expected.width);
    const bool isCombo = std::wstring(expected.className) == L"ComboBox";
    const bool isInputBox = expected.unit == ui::kVelocityInput || expected.unit == ui::kFlowInput;
    // A combo box's 160 pixels are the closed box and its open list together; the closed box takes the
    // height its font needs, and the list's height is the combo box module's to test. A single-line
    // input box grows to its font's line height when that needs more; the edit box tests check by how much.
    if (isInputBox) {
      EXPECT_GE(rect.bottom - rect.top, expected.height);
    } else if (!isCombo) {
      EXPECT_EQ(rect.bottom - rect.top, expected.height);
    }
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    const bool isLabel = std::wstring(expected.className) == L"FlowcalcTransLabel";
    EXPECT_EQ((style & WS_TABSTOP) != 0, !isLabel);
    EXPECT_TRUE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_VISIBLE);
    EXPECT_TRUE(style & WS_CLIPSIBLINGS);
    EXPECT_FALSE(style & WS_DISABLED);
  }
}

TEST_F(MainWindowTest, StackingOrderTopToBottomIsDefinitionOrder) {
  std::vector<int> ids;
  for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    ids.push_back(GetDlgCtrlID(child));
  }
  std::vector<int> expected;
  for (const wintest::ExpectedControl& control : wintest::kExpectedControls) expected.push_back(control.childId);
  EXPECT_EQ(ids, expected);
}

TEST_F(MainWindowTest, ControlsHoldTheStylesAndContentOfTheirKind) {
  struct EditCase {
    uint32_t unit;
    LONG style;  // the kind's own bits
    const wchar_t* text;
  };
  const LONG input = ES_AUTOHSCROLL;
  const LONG result = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_READONLY;
  const EditCase edits[] = {
      {ui::kVelocityInput, input, L"0.3"},
      {ui::kFlowResult, result, L""},
      {ui::kVelocityResult, result, L""},
      {ui::kFlowInput, input, L"0.1"},
  };
  const LONG editBits = ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | ES_READONLY |
                        ES_NOHIDESEL | ES_CENTER | ES_RIGHT | ES_PASSWORD;
  for (const EditCase& edit : edits) {
    SCOPED_TRACE(wintest::Utf8(wintest::Expected(edit.unit).name));
    HWND control = Of(edit.unit);
    EXPECT_EQ(GetWindowLongW(control, GWL_STYLE) & editBits, edit.style);
    EXPECT_TRUE(GetWindowLongW(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(TextOf(control), edit.text);
    DWORD start = 1, end = 1;
    SendMessageW(control, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 0u);
  }

  const int bores[] = {2,   4,   6,   8,   10,  15,  20,  25,   32,   40,   50,   65,   80,   100,  125,  150,  200,  250,  300,
                       350, 400, 450, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000};
  for (const uint32_t unit : {ui::kUpperBoreList, ui::kLowerBoreList}) {
    SCOPED_TRACE(wintest::Utf8(wintest::Expected(unit).name));
    HWND combo = Of(unit);
    EXPECT_EQ(GetWindowLongW(combo, GWL_STYLE) & (CBS_DROPDOWNLIST | CBS_SORT | CBS_AUTOHSCROLL),
              CBS_DROPDOWNLIST | CBS_AUTOHSCROLL);
    // The combo box hands WS_VSCROLL on to its list.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    EXPECT_TRUE(GetWindowLongW(info.hwndList, GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(GetWindowLongW(combo, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 38);
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    for (int i = 0; i < 38; ++i) {
      wchar_t item[16] = {};
      SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
      EXPECT_EQ(item, std::to_wstring(bores[i]));
      EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, i, 0), bores[i]);
    }
  }

  for (const uint32_t unit : {ui::kUpperButton, ui::kLowerButton}) {
    SCOPED_TRACE(wintest::Utf8(wintest::Expected(unit).name));
    HWND button = Of(unit);
    EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & (BS_TYPEMASK | BS_CENTER | BS_VCENTER | BS_MULTILINE),
              BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | BS_MULTILINE);
    EXPECT_EQ(GetWindowLongW(button, GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0);
    EXPECT_EQ(TextOf(button), L"计算");
  }
}

TEST_F(MainWindowTest, EveryControlFontFollowsTheControlFontRule) {
  struct FontCase {
    uint32_t unit;
    LONG height;
    LONG weight;
  };
  const FontCase fonts[] = {
      {ui::kVelocityInput, -19, 700}, {ui::kFlowResult, -19, 700}, {ui::kUpperBoreList, -19, 700},
      {ui::kUpperButton, -16, 700},   {ui::kLowerButton, -16, 700},
  };
  for (const FontCase& expected : fonts) {
    SCOPED_TRACE(wintest::Utf8(wintest::Expected(expected.unit).name));
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(Of(expected.unit), WM_GETFONT, 0, 0));
    ASSERT_NE(font, nullptr);
    LOGFONTW made{};
    ASSERT_EQ(GetObjectW(font, sizeof made, &made), static_cast<int>(sizeof made));
    EXPECT_EQ(made.lfHeight, expected.height);
    EXPECT_EQ(made.lfWeight, expected.weight);
    EXPECT_EQ(made.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(made.lfQuality, PROOF_QUALITY);
    EXPECT_EQ(made.lfOutPrecision, 0);
    EXPECT_EQ(made.lfClipPrecision, 0);
    EXPECT_EQ(made.lfPitchAndFamily, 0);
    EXPECT_EQ(made.lfFaceName[0], L'\0');
  }
}

TEST_F(MainWindowTest, CreationEventRunsOnceBeforeTheWindowIsShown) {
  EXPECT_EQ(wintest::Calls(), std::vector<std::string>{ui::kMainWindowCreated});
  EXPECT_FALSE(wintest::LastCreated().windowVisible);
  EXPECT_EQ(wintest::LastCreated().children, 20);
  EXPECT_TRUE(wintest::LastCreated().anyChildVisible);  // shown without activation, before the window
  EXPECT_TRUE(IsWindowVisible(window_));
}

TEST_F(MainWindowTest, FocusStartsOnTheUpperBoreList) {
  EXPECT_EQ(GetActiveWindow(), window_);
  EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("组合框1"));
}

TEST_F(MainWindowTest, TabAndShiftTabWalkTheRingBothWays) {
  const std::vector<std::string> ring = Names({"组合框1", "编辑框1", "编辑框2", "按钮1", "组合框2", "编辑框4", "编辑框3", "按钮2"});
  std::vector<std::string> forward;
  for (size_t i = 0; i < ring.size(); ++i) {
    PressTab(false);
    forward.push_back(NameOf(GetFocus()));
  }
  std::vector<std::string> expected(ring.begin() + 1, ring.end());
  expected.push_back(wintest::Utf8("组合框1"));
  EXPECT_EQ(forward, expected);

  std::vector<std::string> back;
  for (size_t i = 0; i < ring.size(); ++i) {
    PressTab(true);
    back.push_back(NameOf(GetFocus()));
  }
  EXPECT_EQ(back, Names({"按钮2", "编辑框3", "编辑框4", "组合框2", "按钮1", "编辑框2", "编辑框1", "组合框1"}));
}

TEST_F(MainWindowTest, TabSkipsWhatCannotTakeTheFocus) {
  SetFocus(Of(ui::kFlowResult));
  PressTab(false);
  EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("按钮1"));
  EXPECT_EQ(TextOf(Of(ui::kFlowResult)), L"");  // no Tab character went into the read-only box

  // Controls that are disabled or hidden at the moment are passed over, both ways.
  EnableWindow(Of(ui::kFlowResult), FALSE);
  ShowWindow(Of(ui::kUpperButton), SW_HIDE);
  SetFocus(Of(ui::kVelocityInput));
  PressTab(false);
  EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("组合框2"));
  PressTab(true);
  EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("编辑框1"));
  EnableWindow(Of(ui::kFlowResult), TRUE);
  ShowWindow(Of(ui::kUpperButton), SW_SHOWNA);
}

// Keys that the window leaves alone go on to the control with the focus; Tab and Shift+Tab go no further.
TEST_F(MainWindowTest, KeysTheWindowDoesNotTakeGoOnToTheFocusedControl) {
  struct KeyCase {
    const char* name;
    UINT key;
    std::vector<int> held;
    bool alt;  // comes as WM_SYSKEYDOWN, as keys with Alt do
    bool reachesControl;
  };
  const KeyCase cases[] = {
      {"Enter", VK_RETURN, {}, false, true},
      {"F1", VK_F1, {}, false, true},
      {"Shift+Esc", VK_ESCAPE, {VK_SHIFT}, false, true},
      {"Ctrl+Esc", VK_ESCAPE, {VK_CONTROL}, false, true},
      {"Ctrl+Tab", VK_TAB, {VK_CONTROL}, false, true},
      {"Alt+A", 'A', {VK_MENU}, true, true},
      {"Alt+C", 'C', {VK_MENU}, true, true},
      {"Alt+1", '1', {VK_MENU}, true, true},
      {"Tab", VK_TAB, {}, false, false},
      {"Shift+Tab", VK_TAB, {VK_SHIFT}, false, false},
  };
  for (const uint32_t unit : {ui::kUpperBoreList, ui::kVelocityInput, ui::kFlowResult, ui::kUpperButton,
                              ui::kLowerBoreList, ui::kFlowInput, ui::kVelocityResult, ui::kLowerButton}) {
    for (const KeyCase& c : cases) {
      SCOPED_TRACE(wintest::Utf8(wintest::Expected(unit).name) + " " + c.name);
      HWND control = Of(unit);
      SetFocus(control);
      const std::wstring text = TextOf(control);
      KeyRecorder recorder(control);
      {
        wintest::HeldKeys held(c.held);
        const UINT down = c.alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
        const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(c.key, MAPVK_VK_TO_VSC)) << 16;
        const LPARAM data = 1 | scan | (c.alt ? KF_ALTDOWN << 16 : 0);
        PostMessageW(control, down, c.key, data);
        PostMessageW(control, c.alt ? WM_SYSKEYUP : WM_KEYUP, c.key, data | KF_REPEAT << 16 | KF_UP << 16);
        Pump(1);
        EXPECT_EQ(recorder.Saw(down, c.key), c.reachesControl);
      }
      ASSERT_TRUE(IsWindow(window_));
      if (c.reachesControl) {
        EXPECT_EQ(GetFocus(), control) << "the window moved the focus";
        EXPECT_EQ(TextOf(control), text);
      } else {
        EXPECT_NE(GetFocus(), control) << "the window did not take the key";
      }
    }
  }
  EXPECT_EQ(wintest::Calls(), std::vector<std::string>{ui::kMainWindowCreated}) << "no key pressed a button";
}

TEST_F(MainWindowTest, EscClosesTheWindowFromEveryControlAlsoWithAListOpen) {
  struct EscCase {
    uint32_t unit;
    bool openList;
    bool toList;  // sent to the open list's own window, a child of the desktop
  };
  const EscCase cases[] = {
      {ui::kUpperBoreList, false, false}, {ui::kVelocityInput, false, false}, {ui::kFlowResult, false, false},
      {ui::kUpperButton, false, false},   {ui::kFlowInput, false, false},     {ui::kLowerBoreList, true, false},
      {ui::kUpperBoreList, true, true},
  };
  for (const EscCase& c : cases) {
    SCOPED_TRACE(wintest::Utf8(wintest::Expected(c.unit).name));
    if (!IsWindow(window_)) Load();
    HWND control = Of(c.unit);
    SetFocus(control);
    HWND target = control;
    if (c.openList) {
      SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
      EXPECT_TRUE(SendMessageW(control, CB_GETDROPPEDSTATE, 0, 0));
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      GetComboBoxInfo(control, &info);
      if (c.toList) target = info.hwndList;
    }
    wintest::PostKey(target, VK_ESCAPE);
    EXPECT_TRUE(Pump(1)) << "no quit request before the message loop was entered";
    EXPECT_FALSE(IsWindow(window_));
  }
}

TEST_F(MainWindowTest, AltF4ClosesTheWindowFromEveryControl) {
  for (const uint32_t unit : {ui::kUpperBoreList, ui::kVelocityInput, ui::kFlowResult, ui::kUpperButton}) {
    SCOPED_TRACE(wintest::Utf8(wintest::Expected(unit).name));
    if (!IsWindow(window_)) Load();
    SetFocus(Of(unit));
    const LPARAM data = 1 | static_cast<LPARAM>(MapVirtualKeyW(VK_F4, MAPVK_VK_TO_VSC)) << 16 | KF_ALTDOWN << 16;
    {
      wintest::HeldKeys held{VK_MENU};
      PostMessageW(Of(unit), WM_SYSKEYDOWN, VK_F4, data);
      Pump(1);
    }
    EXPECT_FALSE(IsWindow(window_));
  }
}

TEST_F(MainWindowTest, FocusComesBackWhenAnotherWindowGivesBackTheActivation) {
  SetFocus(Of(ui::kFlowInput));
  ASSERT_EQ(NameOf(GetFocus()), wintest::Utf8("编辑框4"));
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  SetActiveWindow(other);
  Pump();
  EXPECT_NE(GetActiveWindow(), window_);
  EXPECT_NE(GetFocus(), Of(ui::kFlowInput));

  // Activated again by the program, and then by a click on the window's own background.
  SetActiveWindow(window_);
  Pump();
  EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("编辑框4"));
  SetActiveWindow(other);
  Pump();
  ASSERT_NE(GetActiveWindow(), window_);
  PlayInput(ClickAt(ClientToScreenPoint(window_, 10, 130)));
  EXPECT_EQ(GetActiveWindow(), window_);
  EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("编辑框4"));

  // A remembered control that no longer exists leaves the focus to the first of the ring.
  SetActiveWindow(other);
  Pump();
  DestroyWindow(Of(ui::kFlowInput));
  SetActiveWindow(window_);
  Pump();
  EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("组合框1"));
  DestroyWindow(other);
  Pump();
}

// Frame and title bar are the system's: a taller title bar takes its height from the client area.
TEST_F(MainWindowTest, TheOuterSizeStaysWhenTheTitleBarIsTaller) {
  RECT client;
  GetClientRect(window_, &client);
  const int clientHeight = client.bottom;
  Close();
  NONCLIENTMETRICSW saved{};
  saved.cbSize = sizeof saved;
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof saved, &saved, 0));
  NONCLIENTMETRICSW taller = saved;
  taller.iCaptionHeight += 12;
  ASSERT_TRUE(SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof taller, &taller, 0));
  Load();
  const RECT outer = OuterRect(window_);
  GetClientRect(window_, &client);
  SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof saved, &saved, 0);
  EXPECT_EQ(outer.right - outer.left, 600);
  EXPECT_EQ(outer.bottom - outer.top, 400);
  EXPECT_EQ(client.bottom, clientHeight - 12);
}

TEST_F(MainWindowTest, AClickOnTheBackgroundMovesNoFocus) {
  // Points of the client area that no control covers: left of both rows, between them, below them.
  const POINT points[] = {{10, 130}, {30, 60}, {300, 135}, {580, 300}};
  for (const uint32_t unit : {ui::kFlowInput, ui::kUpperButton, ui::kLowerBoreList}) {
    SetFocus(Of(unit));
    for (const POINT& point : points) {
      SCOPED_TRACE(wintest::Utf8(wintest::Expected(unit).name) + " at " + std::to_string(point.x) + "," +
                   std::to_string(point.y));
      ASSERT_EQ(ChildWindowFromPoint(window_, point), window_) << "a control stands there";
      PlayInput(ClickAt(ClientToScreenPoint(window_, point.x, point.y)));
      EXPECT_EQ(GetFocus(), Of(unit));
    }
  }
  EXPECT_EQ(wintest::Calls(), std::vector<std::string>{ui::kMainWindowCreated});
}

TEST_F(MainWindowTest, MinimizingAndRestoringKeepThePlaceTheSizeAndTheFocus) {
  enum class Minimize { Command, Button };
  for (const Minimize how : {Minimize::Command, Minimize::Button}) {
    SCOPED_TRACE(how == Minimize::Command ? "Minimize in the system menu" : "the minimize button");
    SetFocus(Of(ui::kFlowInput));
    const RECT before = OuterRect(window_);
    if (how == Minimize::Command) {
      SendMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      Pump();
    } else {
      const POINT button = TitleBarPoint(window_, HTMINBUTTON);
      ASSERT_NE(button.x, -1) << "no minimize button";
      PlayInput(ClickAt(button));
    }
    EXPECT_TRUE(IsIconic(window_));
    // Restore in the system menu; a click on the task-bar button sends the same command.
    SendMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
    Pump();
    EXPECT_FALSE(IsIconic(window_));
    const RECT after = OuterRect(window_);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(GetActiveWindow(), window_);
    EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("编辑框4"));
  }
}

TEST_F(MainWindowTest, SystemMenuOffersMoveMinimizeAndCloseButNeitherSizeNorMaximize) {
  struct Item {
    UINT command;
    bool usable;
  };
  const Item items[] = {{SC_RESTORE, false}, {SC_MOVE, true},  {SC_SIZE, false},
                        {SC_MINIMIZE, true}, {SC_MAXIMIZE, false}, {SC_CLOSE, true}};
  std::vector<UINT> states;
  // Alt+Space from a control reaches the system's handling, which opens the system menu; the menu shows
  // the states that the system gives its items as it opens.
  SetFocus(Of(ui::kVelocityInput));
  const bool opened = WithSystemMenuOpen(window_, [&] {
    HMENU menu = GetSystemMenu(window_, FALSE);
    for (const Item& item : items) states.push_back(GetMenuState(menu, item.command, MF_BYCOMMAND));
    return false;
  });
  ASSERT_TRUE(opened) << "Alt+Space opened no menu";
  ASSERT_EQ(states.size(), std::size(items));
  for (size_t i = 0; i < std::size(items); ++i) {
    SCOPED_TRACE(items[i].command);
    ASSERT_NE(states[i], static_cast<UINT>(-1)) << "not in the menu";
    EXPECT_EQ((states[i] & (MF_GRAYED | MF_DISABLED)) == 0, items[i].usable);
  }
  EXPECT_TRUE(IsWindow(window_));
}

TEST_F(MainWindowTest, TheFrameHasNoSizingEdge) {
  const RECT outer = OuterRect(window_);
  const int middleX = (outer.left + outer.right) / 2;
  const int middleY = (outer.top + outer.bottom) / 2;
  const POINT edges[] = {
      {outer.left, middleY},      {outer.right - 1, middleY},     {middleX, outer.top},
      {middleX, outer.bottom - 1}, {outer.left, outer.top},        {outer.right - 1, outer.top},
      {outer.left, outer.bottom - 1}, {outer.right - 1, outer.bottom - 1}, {outer.left + 1, middleY},
  };
  for (const POINT& edge : edges) {
    const LRESULT hit = SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(edge.x, edge.y));
    EXPECT_TRUE(hit < HTSIZEFIRST || hit > HTSIZELAST) << edge.x << "," << edge.y << " gives sizing hit " << hit;
    EXPECT_NE(hit, HTSIZE);
  }
  EXPECT_EQ(SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(middleX, TitleBarMiddle(window_).y)), HTCAPTION);
  EXPECT_NE(TitleBarPoint(window_, HTMINBUTTON).x, -1);
  EXPECT_NE(TitleBarPoint(window_, HTCLOSE).x, -1);
  EXPECT_NE(TitleBarPoint(window_, HTSYSMENU).x, -1);
}

TEST_F(MainWindowTest, DraggingTheTitleBarMovesTheWindowAndNoMouseActionChangesItsSize) {
  const RECT start = OuterRect(window_);
  PlayInput(Drag(TitleBarMiddle(window_), Offset(TitleBarMiddle(window_), 40, 30)));
  RECT moved = start;
  OffsetRect(&moved, 40, 30);
  RECT now = OuterRect(window_);
  EXPECT_TRUE(EqualRect(&now, &moved)) << now.left << "," << now.top << "," << now.right << "," << now.bottom;

  // Drags on each edge and corner and on the client area's background, and a double-click on the title
  // bar, leave the window as it is.
  const RECT outer = OuterRect(window_);
  const int middleX = (outer.left + outer.right) / 2;
  const int middleY = (outer.top + outer.bottom) / 2;
  const POINT edges[] = {{outer.left, middleY},          {outer.right - 1, middleY},
                         {middleX, outer.top},           {middleX, outer.bottom - 1},
                         {outer.right - 1, outer.bottom - 1}, {outer.left, outer.top},
                         ClientToScreenPoint(window_, 10, 130)};
  for (const POINT& edge : edges) {
    SCOPED_TRACE(std::to_string(edge.x) + "," + std::to_string(edge.y));
    PlayInput(Drag(edge, Offset(edge, 25, 20)));
    now = OuterRect(window_);
    EXPECT_TRUE(EqualRect(&now, &outer)) << now.left << "," << now.top << "," << now.right << "," << now.bottom;
  }
  PlayInput(DoubleClickAt(TitleBarMiddle(window_)));
  now = OuterRect(window_);
  EXPECT_FALSE(IsZoomed(window_));
  EXPECT_TRUE(EqualRect(&now, &outer));
  // Next to a minimize button the system draws a maximize button too, disabled; a click on it does nothing.
  const POINT maximize = TitleBarPoint(window_, HTMAXBUTTON);
  if (maximize.x != -1) {
    PlayInput(ClickAt(maximize));
    now = OuterRect(window_);
    EXPECT_FALSE(IsZoomed(window_));
    EXPECT_TRUE(EqualRect(&now, &outer));
  }
}

TEST_F(MainWindowTest, MoveFromTheSystemMenuMovesButSizeAndMaximizeDoNothing) {
  // The keyboard's way of moving: the command, then arrows and Enter. The window keeps its size.
  SetFocus(Of(ui::kUpperButton));
  const RECT start = OuterRect(window_);
  PostMessageW(window_, WM_SYSCOMMAND, SC_MOVE, 0);
  PlayInput(Keys({VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}));
  RECT now = OuterRect(window_);
  EXPECT_FALSE(EqualRect(&now, &start)) << "Move did not move the window";
  EXPECT_EQ(now.right - now.left, 600);
  EXPECT_EQ(now.bottom - now.top, 400);

  // The same keys after Size would drag the right and the bottom edge; after Maximize there is nothing.
  const RECT moved = now;
  PostMessageW(window_, WM_SYSCOMMAND, SC_SIZE, 0);
  PlayInput(Keys({VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}));
  SendMessageW(window_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  const POINT title = TitleBarMiddle(window_);
  SendMessageW(window_, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(title.x, title.y));
  Pump();
  now = OuterRect(window_);
  EXPECT_FALSE(IsZoomed(window_));
  EXPECT_TRUE(EqualRect(&now, &moved));
  EXPECT_EQ(wintest::Calls(), std::vector<std::string>{ui::kMainWindowCreated}) << "Enter pressed the button";
}

TEST_F(MainWindowTest, UnitPropertiesReadAndWriteTheControlsTexts) {
  EXPECT_EQ(ReadText(ui::kVelocityInput, platform::kPropertyContent), "0.3");
  EXPECT_EQ(platform::ReadUnitProperty(ui::kMainWindow, ui::kFlowResult, platform::kPropertyContent, -1), nullptr);
  EXPECT_EQ(ReadText(ui::kUpperBoreList, platform::kPropertyListContent), "2");
  SendMessageW(Of(ui::kLowerBoreList), CB_SETCURSEL, 27, 0);
  EXPECT_EQ(ReadText(ui::kLowerBoreList, platform::kPropertyListContent), "1000");

  platform::WriteUnitProperty(ui::kMainWindow, ui::kFlowResult, platform::kPropertyContent, -1, "28.274");
  EXPECT_EQ(TextOf(Of(ui::kFlowResult)), L"28.274");
  // GBK inside, UTF-16 on the screen, GBK again when read back.
  platform::WriteUnitProperty(ui::kMainWindow, ui::kFlowResult, platform::kPropertyContent, -1, "流量 m3/h");
  EXPECT_EQ(TextOf(Of(ui::kFlowResult)), L"流量 m3/h");
  EXPECT_EQ(ReadText(ui::kFlowResult, platform::kPropertyContent), "流量 m3/h");
  platform::WriteUnitProperty(ui::kMainWindow, ui::kFlowResult, platform::kPropertyContent, -1, nullptr);
  EXPECT_EQ(TextOf(Of(ui::kFlowResult)), L"");

  // Unknown windows and units, and properties a kind does not have, read as none and write nothing.
  EXPECT_EQ(platform::ReadUnitProperty(0x52010002, ui::kVelocityInput, platform::kPropertyContent, -1), nullptr);
  EXPECT_EQ(platform::ReadUnitProperty(ui::kMainWindow, 0x16019999, platform::kPropertyContent, -1), nullptr);
  EXPECT_EQ(platform::ReadUnitProperty(ui::kMainWindow, ui::kUpperHeading, platform::kPropertyContent, -1), nullptr);
  platform::WriteUnitProperty(ui::kMainWindow, ui::kUpperButton, platform::kPropertyContent, -1, "x");
  EXPECT_EQ(TextOf(Of(ui::kUpperButton)), L"计算");
}

TEST_F(MainWindowTest, AClickRunsTheConversionBoundToItsButton) {
  SendMessageW(Of(ui::kUpperButton), BM_CLICK, 0, 0);
  Pump(1);
  SendMessageW(Of(ui::kLowerButton), BM_CLICK, 0, 0);
  Pump(1);
  EXPECT_EQ(wintest::Calls(), (std::vector<std::string>{ui::kMainWindowCreated, ui::kCalcFlowFromVelocity,
                                                        ui::kCalcVelocityFromFlow}));
  EXPECT_EQ(TextOf(Of(ui::kFlowResult)), L"0.003");
  EXPECT_EQ(TextOf(Of(ui::kVelocityResult)), L"8.842");
}

// The client area as the window paints it, through WM_PRINTCLIENT into a bitmap.
class Snapshot {
 public:
  explicit Snapshot(HWND window) {
    GetClientRect(window, &client_);
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, client_.right, client_.bottom);
    ReleaseDC(nullptr, screen);
    old_ = SelectObject(dc_, bitmap_);
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
  }
  // Paints a child over the snapshot at its place, as it paints itself.
  void AddChild(HWND child) {
    const RECT rect = ClientRectOf(child);
    const int saved = SaveDC(dc_);
    SetViewportOrgEx(dc_, rect.left, rect.top, nullptr);
    IntersectClipRect(dc_, 0, 0, rect.right - rect.left, rect.bottom - rect.top);
    SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc_), PRF_CLIENT);
    RestoreDC(dc_, saved);
  }
  ~Snapshot() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // How many pixels of the rectangle have exactly the colour.
  int Count(const RECT& area, COLORREF colour) const {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) count += At(x, y) == colour;
    }
    return count;
  }

 private:
  RECT client_{};
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
};

// Sets the system's button-face colour for as long as it lives.
class ButtonFace {
 public:
  explicit ButtonFace(COLORREF colour) : saved_(GetSysColor(COLOR_BTNFACE)) { Set(colour); }
  ~ButtonFace() { Set(saved_); }
  ButtonFace(const ButtonFace&) = delete;
  ButtonFace& operator=(const ButtonFace&) = delete;

 private:
  static void Set(COLORREF colour) {
    const int element = COLOR_BTNFACE;
    SetSysColors(1, &element, &colour);
  }
  COLORREF saved_;
};

// What the screen shows at a point of the window's client area.
COLORREF ScreenColourAt(HWND window, int x, int y) {
  const POINT point = ClientToScreenPoint(window, x, y);
  HDC screen = GetDC(nullptr);
  const COLORREF colour = GetPixel(screen, point.x, point.y);
  ReleaseDC(nullptr, screen);
  return colour;
}

TEST_F(MainWindowTest, BackgroundTakesTheButtonFaceColourAtEveryPainting) {
  // Background points: corners of the client area, between the rows, left of them.
  const POINT points[] = {{0, 0}, {5, 5}, {590, 360}, {300, 135}, {10, 130}};
  for (const COLORREF colour : {GetSysColor(COLOR_BTNFACE), RGB(10, 200, 30), RGB(200, 40, 90)}) {
    SCOPED_TRACE(colour);
    ButtonFace face(colour);
    // The next painting, on the screen and into a snapshot.
    InvalidateRect(window_, nullptr, FALSE);
    UpdateWindow(window_);
    Snapshot snapshot(window_);
    for (const POINT& point : points) {
      SCOPED_TRACE(std::to_string(point.x) + "," + std::to_string(point.y));
      EXPECT_EQ(ScreenColourAt(window_, point.x, point.y), colour);
      EXPECT_EQ(snapshot.At(point.x, point.y), colour);
    }
  }
}

TEST_F(MainWindowTest, ALabelDrawsItsCaptionOverTheWindowBackground) {
  HWND heading = Of(ui::kUpperHeading);
  Snapshot snapshot(window_);
  snapshot.AddChild(heading);
  const RECT box = ClientRectOf(heading);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  // The box's corners show the window's background; strokes of the caption are red.
  EXPECT_EQ(snapshot.At(box.left, box.top), face);
  EXPECT_EQ(snapshot.At(box.right - 1, box.bottom - 1), face);
  EXPECT_GT(snapshot.Count(box, RGB(255, 0, 0)), 20);
  // Nothing is drawn beyond the box.
  const RECT right{box.right, box.top, box.right + 30, box.bottom};
  EXPECT_EQ(snapshot.Count(right, RGB(255, 0, 0)), 0);
}

// The window's own events, with a definition that binds every one of them to a recorder.
class WindowEventTest : public testing::Test {
 protected:
  void SetUp() override { Load(); }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    Pump();
  }
  void Load() {
    platform::ResetRuntime();
    wintest::WindowEvents().clear();
    platform::ReadDefinition(wintest::WindowEventRecording().Definition(), wintest::WindowEventRecording().Routines());
    platform::LoadStartWindow(ui::kMainWindow);
    window_ = wintest::FindMainWindow();
    ASSERT_NE(window_, nullptr);
    Pump();
  }
  HWND window_ = nullptr;
};

std::vector<int32_t> Without(std::vector<int32_t> events, std::initializer_list<int32_t> dropped) {
  std::erase_if(events, [&](int32_t e) { return std::find(dropped.begin(), dropped.end(), e) != dropped.end(); });
  return events;
}

TEST_F(WindowEventTest, LoadingRaisesCreationPositionSizeThenShowAndActivation) {
  // Nothing before event 0: no routine runs while the window is made.
  const std::vector<int32_t>& events = wintest::WindowEvents();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(std::vector<int32_t>(events.begin(), events.begin() + 3), (std::vector<int32_t>{0, 3, 4}));
  // Showing and activation; the focus passes through the window on to the first control.
  EXPECT_EQ(Without({events.begin() + 3, events.end()}, {-8}), (std::vector<int32_t>{10, -7, 8, 5}));
}

// One window through a run of changes, each raising its events; event 8 came once, at the start.
TEST_F(WindowEventTest, EachChangeRaisesItsEvents) {
  HWND other = nullptr;
  struct Step {
    const char* name;
    std::function<void()> act;
    std::initializer_list<int32_t> incidental;  // left out before comparing
    std::vector<int32_t> expected;
  };
  const Step steps[] = {
      {"moved",
       [&] { SetWindowPos(window_, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); },
       {},
       {3}},
      // Minimized windows move to the task bar's corner; Wine keeps the minimized window active.
      {"minimized", [&] { SendMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0); }, {3, -7, -8, 6}, {4}},
      {"restored", [&] { SendMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0); }, {3, -7, -8}, {4, 5}},
      {"hidden", [&] { ShowWindow(window_, SW_HIDE); }, {-8}, {11, 6}},
      {"shown", [&] { ShowWindow(window_, SW_SHOW); }, {-8}, {10, -7, 5}},
      // The window takes the focus and hands it on to its control.
      {"given the focus", [&] { SetFocus(window_); }, {}, {-7, -8}},
      {"another window activated",
       [&] {
         other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
       },
       {-8}, {6}},
      {"activated again", [&] { SetActiveWindow(window_); }, {-8}, {-7, 5}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    wintest::WindowEvents().clear();
    step.act();
    Pump();
    EXPECT_EQ(Without(wintest::WindowEvents(), step.incidental), step.expected);
  }
  if (other != nullptr) DestroyWindow(other);
}

TEST_F(WindowEventTest, EveryWayOfClosingRaisesCloseRequestQueryAndDestroyInThatOrder) {
  struct CloseCase {
    const char* name;
    std::function<void(HWND window)> close;
  };
  const CloseCase cases[] = {
      {"WM_CLOSE", [](HWND window) { PostMessageW(window, WM_CLOSE, 0, 0); }},
      {"Close command", [](HWND window) { PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"close box", [](HWND window) { PlayInput(ClickAt(TitleBarPoint(window, HTCLOSE))); }},
      {"Close in the system menu",
       [](HWND window) {
         bool chosen = false;
         EXPECT_TRUE(WithSystemMenuOpen(window, [&] {
           chosen = ChooseInOpenMenu(GetSystemMenu(window, FALSE), SC_CLOSE);
           return true;
         }));
         EXPECT_TRUE(chosen) << "the selection did not come to Close";
       }},
      {"Esc", [](HWND) { wintest::PostKey(GetFocus(), VK_ESCAPE); }},
      {"Alt+F4",
       [](HWND) {
         wintest::HeldKeys held{VK_MENU};
         PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_F4,
                      1 | static_cast<LPARAM>(MapVirtualKeyW(VK_F4, MAPVK_VK_TO_VSC)) << 16 | KF_ALTDOWN << 16);
         Pump(1);
       }},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (!IsWindow(window_)) Load();
    SetFocus(Control(window_, ui::kFlowInput));
    wintest::WindowEvents().clear();
    c.close(window_);
    Pump();
    EXPECT_FALSE(IsWindow(window_));
    EXPECT_EQ(Without(wintest::WindowEvents(), {6, -8, 11}), (std::vector<int32_t>{12, 1, 2}));
  }
}

TEST_F(WindowEventTest, EndOfSessionAsksTheWindowAndItAgrees) {
  wintest::WindowEvents().clear();
  EXPECT_TRUE(SendMessageW(window_, WM_QUERYENDSESSION, 0, 0));
  EXPECT_EQ(wintest::WindowEvents(), std::vector<int32_t>{1});
  EXPECT_TRUE(IsWindow(window_));
}

TEST_F(WindowEventTest, NoEventRunsOnceDispatchIsStopped) {
  platform::StopDispatch();
  wintest::WindowEvents().clear();
  PostMessageW(window_, WM_CLOSE, 0, 0);
  Pump(1);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_TRUE(wintest::WindowEvents().empty());
}

uint16_t g_controlWordAtStart = 0;

TEST(StartUp, TheStartRoutineBeginsWithDoublePrecisionAndTheEndRunsTheEndRoutines) {
  platform::ResetRuntime();
  static int ended = 0;
  ended = 0;
  const int code = platform::win::RunProgram([] {
    g_controlWordAtStart = calc::FpuControlWord();
    platform::NotifyRuntime(platform::kServiceRegisterEndRoutine, [] { ++ended; });
    platform::NotifyRuntime(platform::kServiceRegisterEndRoutine, [] { ++ended; });  // another routine
    return 0;
  });
  EXPECT_EQ(g_controlWordAtStart, calc::kDoublePrecisionControlWord);
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(code, 0);  // no quit request: the code it would have carried
  EXPECT_FALSE(platform::DispatchIsOpen());
  calc::ResetFpu();
  platform::ResetRuntime();
}

TEST(StartUp, TheEndSequenceDestroysAWindowStillLoadedWithoutAnEvent) {
  platform::ResetRuntime();
  const int code = platform::win::RunProgram([] {
    platform::ReadDefinition(wintest::WindowEventRecording().Definition(), wintest::WindowEventRecording().Routines());
    platform::LoadStartWindow(ui::kMainWindow);
    wintest::WindowEvents().clear();
    return 0;  // without the message loop: the window is still there
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(wintest::FindMainWindow(), nullptr);
  EXPECT_TRUE(wintest::WindowEvents().empty()) << "no close request, query or destruction event";
  calc::ResetFpu();
  platform::ResetRuntime();
}

// A creation event that destroys the window ends the load there: no position or size event, nothing
// shown, and LoadStartWindow returns.
std::vector<int32_t>& EventsAfterCreation() {
  static std::vector<int32_t> events;
  return events;
}

TEST(StartUp, AWindowDestroyedByItsCreationEventIsNotShown) {
  const wintest::RebindingDefinition definition({
      {ui::kWindowUnit, platform::kWindowCreated, [] { DestroyWindow(wintest::FindMainWindow()); }},
      {ui::kWindowUnit, platform::kWindowMoved, [] { EventsAfterCreation().push_back(platform::kWindowMoved); }},
      {ui::kWindowUnit, platform::kWindowSized, [] { EventsAfterCreation().push_back(platform::kWindowSized); }},
      {ui::kWindowUnit, platform::kWindowShown, [] { EventsAfterCreation().push_back(platform::kWindowShown); }},
  });
  platform::ResetRuntime();
  EventsAfterCreation().clear();
  platform::ReadDefinition(definition.Definition(), definition.Routines());
  platform::LoadStartWindow(ui::kMainWindow);
  Pump();
  EXPECT_EQ(wintest::FindMainWindow(), nullptr);
  EXPECT_TRUE(EventsAfterCreation().empty());
  platform::ResetRuntime();
}

TEST(StartUp, RuntimeInitMakesTheProgramsFolderTheCurrentDirectory) {
  platform::ResetRuntime();
  ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
  platform::NotifyRuntime(platform::kServiceRuntimeInit);
  std::wstring program(MAX_PATH, L'\0');
  program.resize(GetModuleFileNameW(nullptr, program.data(), MAX_PATH));
  std::wstring current(MAX_PATH, L'\0');
  current.resize(GetCurrentDirectoryW(MAX_PATH, current.data()));
  EXPECT_EQ(current, program.substr(0, program.find_last_of(L'\\')));
  platform::ResetRuntime();
}

// The quit request: only the destruction of the last window, once RunMessageLoop was entered, issues it.
class MessageLoopTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    if (HWND window = wintest::FindMainWindow()) DestroyWindow(window);
    Pump();
    Reset();
  }
  static void Reset() {
    platform::ResetRuntime();
    platform::win::ResetMessageLoop();
  }
  static void Load() {
    platform::NotifyRuntime(platform::kServiceRuntimeInit);
    platform::LoadStartWindow(ui::kMainWindow);
    Pump();
  }
  // The quit requests waiting in the queue, taken off it.
  static int WaitingQuitRequests() {
    int count = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) ++count;
    return count;
  }
};

// Ends a RunMessageLoop that would wait for ever, with a code of its own.
constexpr int kGuardQuitCode = 77;
void CALLBACK QuitTheLoop(HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(kGuardQuitCode); }

class LoopGuard {
 public:
  LoopGuard() : timer_(SetTimer(nullptr, 0, 3000, QuitTheLoop)) {}
  ~LoopGuard() { KillTimer(nullptr, timer_); }
  LoopGuard(const LoopGuard&) = delete;
  LoopGuard& operator=(const LoopGuard&) = delete;

 private:
  UINT_PTR timer_;
};

TEST_F(MessageLoopTest, ReturnsAtOnceWhenNoWindowExists) {
  LoopGuard guard;
  const DWORD start = GetTickCount();
  platform::RunMessageLoop();
  EXPECT_LT(GetTickCount() - start, 1000u);
  EXPECT_FALSE(platform::win::MessageLoopEntered());
  EXPECT_EQ(platform::win::QuitCode(), 0);
}

TEST_F(MessageLoopTest, AWindowDestroyedBeforeTheLoopIssuesNoQuitRequest) {
  Load();
  DestroyWindow(wintest::FindMainWindow());
  Pump();
  EXPECT_EQ(WaitingQuitRequests(), 0);
}

TEST_F(MessageLoopTest, TheLastWindowGoneInTheLoopEndsItWithQuitCodeZero) {
  Load();
  HWND window = wintest::FindMainWindow();
  PostMessageW(window, WM_CLOSE, 0, 0);
  {
    LoopGuard guard;
    platform::RunMessageLoop();
  }
  EXPECT_FALSE(IsWindow(window));
  EXPECT_TRUE(platform::win::MessageLoopEntered());
  EXPECT_EQ(platform::win::QuitCode(), 0) << kGuardQuitCode << " is the guard's: no quit request came";
  EXPECT_EQ(WaitingQuitRequests(), 0) << "one quit request, taken by the loop";
}

// What a thread other than the box's own saw of the fatal-error box, before it pressed OK.
struct ErrorBoxSeen {
  bool found = false;
  HWND owner = nullptr;
  std::wstring title;
  std::wstring text;
  HICON icon = nullptr;
  std::vector<int> buttons;
  bool programWindowEnabled = false;
};

BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
  wchar_t name[16] = {};
  GetClassNameW(window, name, 16);
  if (std::wstring(name) != L"#32770" || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

TEST_F(MainWindowTest, TheFatalErrorBoxIsUnownedWithTheErrorIconAndOneOkButton) {
  const DWORD gui = GetCurrentThreadId();
  ErrorBoxSeen seen;
  std::thread reader([&] {
    HWND box = nullptr;
    for (int i = 0; i < 500 && box == nullptr; ++i) {
      EnumThreadWindows(gui, FindDialog, reinterpret_cast<LPARAM>(&box));
      if (box == nullptr) Sleep(10);
    }
    if (box == nullptr) {
      PostThreadMessageW(gui, WM_QUIT, 0, 0);  // ends the box's loop all the same
      return;
    }
    seen.found = true;
    seen.owner = GetWindow(box, GW_OWNER);
    seen.title = TextOf(box);
    seen.text = TextOf(GetDlgItem(box, 0xFFFF));
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child)) continue;
      if (ClassOf(child) == L"Button") seen.buttons.push_back(GetDlgCtrlID(child));
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && ClassOf(child) == L"Static") {
        seen.icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
      }
    }
    seen.programWindowEnabled = IsWindowEnabled(window_);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  });
  platform::win::ShowFatalErrorBox(platform::ComposeFatalErrorText(platform::AllocationFailureMessage(5).View(), 0).View());
  reader.join();
  ASSERT_TRUE(seen.found);
  EXPECT_EQ(seen.owner, nullptr);
  EXPECT_EQ(seen.title, L"错误");
  EXPECT_EQ(seen.text, L"运行时出错!\r\n\r\n错误信息：分配 5 字节内存失败!\r\n");
  EXPECT_EQ(seen.icon, LoadIconW(nullptr, IDI_ERROR));
  EXPECT_EQ(seen.buttons, std::vector<int>{IDOK});
  EXPECT_TRUE(seen.programWindowEnabled) << "the box leaves the program's window as it is";
}

// The box's text is converted without the heap into a buffer of fixed size: a text too long for it
// keeps its whole first characters, never half of a double-byte one, and never comes out empty.
TEST(FatalErrorTextTest, ATextLongerThanItsBufferIsCutAtACharacter) {
  const struct {
    const char* text;
    size_t capacity;
    std::wstring expected;
  } cases[] = {
      {"流量", 5, L"流量"}, {"流量", 3, L"流量"}, {"流量", 2, L"流"}, {"a流量", 3, L"a流"},
      {"a流量", 2, L"a"},   {"abc", 2, L"a"},    {"abc", 1, L""},    {"", 4, L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.capacity << " for " << wintest::Utf8(c.text));
    wchar_t out[8];
    std::fill(std::begin(out), std::end(out), L'#');
    const size_t length = platform::win::WideFromGbk(c.text, out, c.capacity);
    EXPECT_EQ(std::wstring(out, length), c.expected);
    EXPECT_EQ(out[length], L'\0');
    EXPECT_EQ(out[c.capacity], L'#') << "nothing written past the buffer";
  }
}

}  // namespace

int main(int argc, char** argv) { return wintest::RunTestsInDesktop(argc, argv); }
