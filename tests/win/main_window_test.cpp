// The real MainWindow, made in the test process by the runtime the program uses, driven with messages
// and read back through the Win32 API.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/fpu_mode.h"
#include "platform/memory.h"
#include "platform/runtime.h"
#include "platform/unit_properties.h"
#include "platform/win/message_loop.h"
#include "platform/win/start_up.h"
#include "ui/main_window_ids.h"
#include "desktop_session.h"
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
  EXPECT_NE(SendMessageW(window_, WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_NE(SendMessageW(window_, WM_GETICON, ICON_SMALL, 0), 0);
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
    // A combo box's 160 pixels are the closed box and its open list together; the closed box takes the
    // height its font needs, and the list's height is the combo box module's to test.
    if (!isCombo) {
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

TEST_F(MainWindowTest, TabSkipsWhatCannotTakeTheFocusAndCtrlTabMovesNothing) {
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

  SetFocus(Of(ui::kVelocityInput));
  {
    wintest::HeldKeys held{VK_CONTROL};
    wintest::PostKey(GetFocus(), VK_TAB);
    Pump(1);
  }
  EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("编辑框1"));
  EXPECT_EQ(TextOf(Of(ui::kVelocityInput)), L"0.3");
}

TEST_F(MainWindowTest, EnterAndF1MoveNoFocusAndPressNoButton) {
  for (const uint32_t unit : {ui::kUpperBoreList, ui::kVelocityInput, ui::kUpperButton, ui::kFlowInput}) {
    SCOPED_TRACE(wintest::Utf8(wintest::Expected(unit).name));
    SetFocus(Of(unit));
    wintest::PostKey(Of(unit), VK_RETURN);
    wintest::PostKey(Of(unit), VK_F1);
    Pump(1);
    EXPECT_EQ(GetFocus(), Of(unit));
  }
  EXPECT_EQ(wintest::Calls(), std::vector<std::string>{ui::kMainWindowCreated});
  EXPECT_TRUE(IsWindow(window_));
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

TEST_F(MainWindowTest, EscWithShiftOrCtrlDoesNotClose) {
  for (const int modifier : {VK_SHIFT, VK_CONTROL}) {
    SetFocus(Of(ui::kVelocityInput));
    {
      wintest::HeldKeys held{modifier};
      wintest::PostKey(GetFocus(), VK_ESCAPE);
      Pump(1);
    }
    EXPECT_TRUE(IsWindow(window_));
  }
}

TEST_F(MainWindowTest, FocusComesBackAfterDeactivationAndMinimizing) {
  SetFocus(Of(ui::kFlowInput));
  ASSERT_EQ(NameOf(GetFocus()), wintest::Utf8("编辑框4"));

  // Another top-level window of the desktop takes the activation, then gives it back.
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(other, nullptr);
  SetActiveWindow(other);
  Pump();
  EXPECT_NE(GetActiveWindow(), window_);
  SetActiveWindow(window_);
  Pump();
  EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("编辑框4"));
  DestroyWindow(other);
  Pump();

  SetFocus(Of(ui::kLowerButton));
  SendMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  Pump();
  EXPECT_TRUE(IsIconic(window_));
  SendMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_FALSE(IsIconic(window_));
  if (GetActiveWindow() != window_) SetActiveWindow(window_);
  Pump();
  EXPECT_EQ(NameOf(GetFocus()), wintest::Utf8("按钮2"));
}

TEST_F(MainWindowTest, NeitherMaximizeNorSizeChangesTheWindow) {
  RECT before, after;
  GetWindowRect(window_, &before);
  SendMessageW(window_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  SendMessageW(window_, WM_NCLBUTTONDBLCLK, HTCAPTION, 0);
  Pump();
  GetWindowRect(window_, &after);
  EXPECT_FALSE(IsZoomed(window_));
  EXPECT_TRUE(EqualRect(&before, &after));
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

TEST_F(MainWindowTest, BackgroundTakesTheButtonFaceColourAtEveryPainting) {
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  {
    Snapshot snapshot(window_);
    EXPECT_EQ(snapshot.At(5, 5), face);
    EXPECT_EQ(snapshot.At(590, 360), face);
  }
  const int element = COLOR_BTNFACE;
  const COLORREF changed = RGB(10, 200, 30);
  ASSERT_TRUE(SetSysColors(1, &element, &changed));
  {
    Snapshot snapshot(window_);
    EXPECT_EQ(snapshot.At(5, 5), changed);
  }
  SetSysColors(1, &element, &face);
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
  void SetUp() override {
    platform::ResetRuntime();
    wintest::WindowEvents().clear();
    const std::vector<platform::NamedRoutine> routines = wintest::EventRecordingRoutines();
    platform::ReadDefinition(wintest::EventRecordingDefinition(), routines);
    platform::LoadStartWindow(ui::kMainWindow);
    window_ = wintest::FindMainWindow();
    ASSERT_NE(window_, nullptr);
    Pump();
  }
  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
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

TEST_F(WindowEventTest, ClosingRaisesCloseRequestQueryAndDestroy) {
  wintest::WindowEvents().clear();
  PostMessageW(window_, WM_CLOSE, 0, 0);
  Pump(1);
  EXPECT_FALSE(IsWindow(window_));
  EXPECT_EQ(Without(wintest::WindowEvents(), {6, -8, 11}), (std::vector<int32_t>{12, 1, 2}));
}

TEST_F(WindowEventTest, EndOfSessionAsksTheWindowAndItAgrees) {
  wintest::WindowEvents().clear();
  EXPECT_TRUE(SendMessageW(window_, WM_QUERYENDSESSION, 0, 0));
  EXPECT_EQ(wintest::WindowEvents(), std::vector<int32_t>{1});
  EXPECT_TRUE(IsWindow(window_));
}

TEST_F(WindowEventTest, ActivationComesOnceFirstThenEveryTime) {
  HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, nullptr,
                               nullptr, GetModuleHandleW(nullptr), nullptr);
  SetActiveWindow(other);
  Pump();
  wintest::WindowEvents().clear();
  SetActiveWindow(window_);
  Pump();
  DestroyWindow(other);
  EXPECT_EQ(Without(wintest::WindowEvents(), {-8, 6}), (std::vector<int32_t>{-7, 5}));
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

}  // namespace

int main(int argc, char** argv) { return wintest::RunTestsInDesktop(argc, argv); }
