// The two bore lists of the real MainWindow: their settings as the system reports them, what the
// screen shows, the standard drop-down behaviour under the mouse and the keyboard, what the program
// reads from them, and the events they raise.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime.h"
#include "platform/unit_properties.h"
#include "ui/main_window_ids.h"
#include "desktop_session.h"
#include "test_mouse.h"
#include "user_input.h"
#include "window_test_support.h"

namespace {

using namespace wintest;

constexpr int kOpenedAndClosedHeight = 160;
constexpr int32_t kCommitted = 0, kOpening = 2, kClosed = 3;

// A combo box of the same kind and font, with nothing of the bore lists' own settings: what the
// platform gives by itself.
class ReferenceCombo {
 public:
  explicit ReferenceCombo(HFONT font) {
    parent_ = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    combo_ = CreateWindowExW(0, L"COMBOBOX", L"", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, 80, 160, parent_,
                             nullptr, nullptr, nullptr);
    SendMessageW(combo_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  ~ReferenceCombo() { DestroyWindow(parent_); }
  int ItemHeight(int index) const { return static_cast<int>(SendMessageW(combo_, CB_GETITEMHEIGHT, index, 0)); }
  int Height() const { return ClientRectOf(combo_).bottom - ClientRectOf(combo_).top; }

 private:
  HWND parent_ = nullptr;
  HWND combo_ = nullptr;
};

int HeightOf(const RECT& rect) { return rect.bottom - rect.top; }

class BoreListTest : public CalculatorTest {
 protected:
  int Selection(uint32_t unit) const { return static_cast<int>(SendMessageW(Of(unit), CB_GETCURSEL, 0, 0)); }
  std::string Bore(uint32_t unit) const { return ReadProperty(unit, platform::kPropertyListContent); }
  int RowHeight(uint32_t unit) const { return static_cast<int>(SendMessageW(ListOf(unit), LB_GETITEMHEIGHT, 0, 0)); }
  // The centre of a row of the open list, as it stands on the screen.
  POINT RowPoint(uint32_t unit, int index) const {
    const int top = static_cast<int>(SendMessageW(ListOf(unit), LB_GETTOPINDEX, 0, 0));
    RECT client;
    GetClientRect(ListOf(unit), &client);
    return ScreenPoint(ListOf(unit), client.right / 2, (index - top) * RowHeight(unit) + RowHeight(unit) / 2);
  }
  void PressAltDown() {
    HeldKeys alt{VK_MENU};
    const LPARAM data = 1 | static_cast<LPARAM>(MapVirtualKeyW(VK_DOWN, MAPVK_VK_TO_VSC)) << 16 | KF_EXTENDED << 16 |
                        KF_ALTDOWN << 16;
    PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_DOWN, data);
    PostMessageW(GetFocus(), WM_SYSKEYUP, VK_DOWN, data | KF_REPEAT << 16 | KF_UP << 16);
    Pump(1);
  }
};

TEST_F(BoreListTest, AreDropDownListsWithTheirStylesAndNoExtendedStyle) {
  for (const uint32_t unit : {ui::kUpperBoreList, ui::kLowerBoreList}) {
    SCOPED_TRACE(Utf8(Expected(unit).name));
    // Wine's combo box hands WS_VSCROLL on to its list and keeps none itself; Windows keeps it too.
    const LONG style = GetWindowLongW(Of(unit), GWL_STYLE) & ~WS_VSCROLL;
    EXPECT_EQ(style, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_TABSTOP | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST);
    EXPECT_TRUE(GetWindowLongW(ListOf(unit), GWL_STYLE) & WS_VSCROLL);
    EXPECT_EQ(GetWindowLongW(Of(unit), GWL_EXSTYLE) & ~WS_EX_NOPARENTNOTIFY, 0);
    EXPECT_EQ(SendMessageW(Of(unit), CB_GETCOUNT, 0, 0), 38);
  }
}

TEST_F(BoreListTest, RowsAreOnePixelTallerThanTheFontsRowsAndTheClosedBoxKeepsItsHeight) {
  for (const uint32_t unit : {ui::kUpperBoreList, ui::kLowerBoreList}) {
    SCOPED_TRACE(Utf8(Expected(unit).name));
    HWND combo = Of(unit);
    const ReferenceCombo reference(reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0)));
    ASSERT_GT(reference.ItemHeight(0), 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0), reference.ItemHeight(0) + 1);
    EXPECT_EQ(RowHeight(unit), reference.ItemHeight(0) + 1);
    // The closed box takes what its font needs, as any box with that font does.
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0), reference.ItemHeight(-1));
    EXPECT_EQ(HeightOf(ClientRectOf(combo)), reference.Height());
  }
}

TEST_F(BoreListTest, TheOpenListShowsTheWholeRowsThatFitInTheHeightBelowTheClosedBox) {
  for (const uint32_t unit : {ui::kUpperBoreList, ui::kLowerBoreList}) {
    SCOPED_TRACE(Utf8(Expected(unit).name));
    ClickAt(CentreOf(Of(unit)));
    ASSERT_TRUE(IsOpen(unit));
    RECT box, list, rows;
    GetWindowRect(Of(unit), &box);
    GetWindowRect(ListOf(unit), &list);
    GetClientRect(ListOf(unit), &rows);
    const int row = RowHeight(unit);
    EXPECT_EQ(list.top, box.bottom);
    EXPECT_EQ(list.left, box.left);
    EXPECT_EQ(HeightOf(rows) % row, 0) << "whole rows only";
    EXPECT_LE(list.bottom - box.top, kOpenedAndClosedHeight);
    EXPECT_GT(list.bottom - box.top + row, kOpenedAndClosedHeight) << "one more row would have fitted";
    EXPECT_LT(HeightOf(rows) / row, 38);  // the rest is reached by scrolling
    PressKey(VK_F4);
    EXPECT_FALSE(IsOpen(unit));
  }
}

// The system's window colours are changed for the test, so that the box shows its own.
class SystemWindowColours {
 public:
  SystemWindowColours(COLORREF background, COLORREF text) {
    saved_[0] = GetSysColor(kElements[0]);
    saved_[1] = GetSysColor(kElements[1]);
    const COLORREF changed[] = {background, text};
    SetSysColors(2, kElements, changed);
  }
  ~SystemWindowColours() { SetSysColors(2, kElements, saved_); }

 private:
  static constexpr int kElements[] = {COLOR_WINDOW, COLOR_WINDOWTEXT};
  COLORREF saved_[2];
};

TEST_F(BoreListTest, BoxAndOpenListShowBlackTextOnWhite) {
  const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
  const SystemWindowColours system(RGB(200, 220, 240), RGB(0, 128, 0));
  HWND combo = Of(ui::kLowerBoreList);
  SetFocus(Of(ui::kVelocityInput));  // a box with the focus shows its item highlighted
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump();

  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  RECT field = info.rcItem;  // the item's area, left of the button
  MapWindowPoints(combo, nullptr, reinterpret_cast<POINT*>(&field), 2);
  const int fieldPixels = (field.right - field.left) * HeightOf(field);
  EXPECT_GT(CountScreenPixels(field, white), fieldPixels / 2);
  EXPECT_GT(CountScreenPixels(field, black), 10) << "the strokes of \"2\"";
  EXPECT_EQ(CountScreenPixels(field, RGB(200, 220, 240)), 0);

  ClickAt(CentreOf(combo));
  ASSERT_TRUE(IsOpen(ui::kLowerBoreList));
  Pump();
  // The rows below the highlighted first one: "4", "6", "8", ...
  RECT rows;
  GetClientRect(ListOf(ui::kLowerBoreList), &rows);
  rows.top += RowHeight(ui::kLowerBoreList);
  rows.right -= GetSystemMetrics(SM_CXVSCROLL);
  MapWindowPoints(ListOf(ui::kLowerBoreList), nullptr, reinterpret_cast<POINT*>(&rows), 2);
  const int rowPixels = (rows.right - rows.left) * HeightOf(rows);
  EXPECT_GT(CountScreenPixels(rows, white), rowPixels / 2);
  EXPECT_GT(CountScreenPixels(rows, black), 40);
  EXPECT_EQ(CountScreenPixels(rows, RGB(200, 220, 240)), 0);
  EXPECT_EQ(CountScreenPixels(rows, RGB(0, 128, 0)), 0);
}

// The colours come from the list's settings: a definition whose lower list has others shows those.
class ColouredBoreListTest : public BoreListTest {
 public:
  static constexpr COLORREF kText = RGB(200, 0, 0), kBack = RGB(255, 255, 0);

 protected:
  void ReadTheDefinition() override {
    static const Coloured coloured;
    platform::ReadDefinition(coloured.definition.Definition(), coloured.definition.Routines());
  }

 private:
  struct Coloured {
    RebindingDefinition definition{{}, RealBindings::Keep};
    platform::ComboBoxSettings settings{};
    Coloured() {
      for (platform::Unit& unit : definition.Units()) {
        if (unit.id != ui::kLowerBoreList) continue;
        settings = *unit.comboBox;
        settings.textColour = kText;
        settings.backColour = kBack;
        unit.comboBox = &settings;
      }
    }
  };
};

TEST_F(ColouredBoreListTest, BoxAndOpenListPaintTheTextAndBackgroundColoursOfTheSettings) {
  HWND combo = Of(ui::kLowerBoreList);
  SetFocus(Of(ui::kVelocityInput));
  Pump();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  RECT field = info.rcItem;
  MapWindowPoints(combo, nullptr, reinterpret_cast<POINT*>(&field), 2);
  EXPECT_GT(CountScreenPixels(field, kBack), (field.right - field.left) * HeightOf(field) / 2);
  EXPECT_GT(CountScreenPixels(field, kText), 10);

  ClickAt(CentreOf(combo));
  ASSERT_TRUE(IsOpen(ui::kLowerBoreList));
  RECT rows;
  GetClientRect(ListOf(ui::kLowerBoreList), &rows);
  rows.top += RowHeight(ui::kLowerBoreList);
  MapWindowPoints(ListOf(ui::kLowerBoreList), nullptr, reinterpret_cast<POINT*>(&rows), 2);
  EXPECT_GT(CountScreenPixels(rows, kBack), (rows.right - rows.left) * HeightOf(rows) / 2);
  EXPECT_GT(CountScreenPixels(rows, kText), 40);
  // The upper list keeps the colours of its own settings.
  SetFocus(Of(ui::kUpperButton));
  Pump();
  GetComboBoxInfo(Of(ui::kUpperBoreList), &info);
  field = info.rcItem;
  MapWindowPoints(Of(ui::kUpperBoreList), nullptr, reinterpret_cast<POINT*>(&field), 2);
  EXPECT_EQ(CountScreenPixels(field, kBack), 0);
  EXPECT_GT(CountScreenPixels(field, RGB(255, 255, 255)), 0);
}

TEST_F(BoreListTest, TheMouseOpensTheListTakesARowAndAClickElsewhereClosesIt) {
  const uint32_t unit = ui::kUpperBoreList;
  ClickAt(CentreOf(Of(unit)));
  ASSERT_TRUE(IsOpen(unit));
  EXPECT_EQ(GetFocus(), Of(unit));
  ClickAt(RowPoint(unit, 3));
  EXPECT_FALSE(IsOpen(unit));
  EXPECT_EQ(Bore(unit), "8");

  // A row further down, after End has scrolled the open list to its last rows.
  ClickAt(CentreOf(Of(unit)));
  ASSERT_TRUE(IsOpen(unit));
  PressKey(VK_END);
  ClickAt(RowPoint(unit, 36));
  EXPECT_FALSE(IsOpen(unit));
  EXPECT_EQ(Bore(unit), "1900");

  // A click beside the open list closes it and is spent on that: the button under it does not run.
  ClickAt(CentreOf(Of(unit)));
  ASSERT_TRUE(IsOpen(unit));
  ClickAt(CentreOf(Of(ui::kUpperButton)));
  EXPECT_FALSE(IsOpen(unit));
  EXPECT_EQ(Bore(unit), "1900");
  EXPECT_EQ(Calls(), std::vector<std::string>{ui::kMainWindowCreated});
}

TEST_F(BoreListTest, KeysStepThroughTheClosedBoxAndTheOpenList) {
  const uint32_t unit = ui::kUpperBoreList;
  SetFocus(Of(unit));
  struct KeyCase {
    const char* what;
    UINT key;
    int times;
    int selection;
  };
  const KeyCase steps[] = {
      {"Down x13", VK_DOWN, 13, 13}, {"Up", VK_UP, 1, 12},       {"End", VK_END, 1, 37},  {"Down at the end", VK_DOWN, 1, 37},
      {"Home", VK_HOME, 1, 0},       {"Up at the top", VK_UP, 1, 0}, {"Right", VK_RIGHT, 1, 1}, {"Left", VK_LEFT, 1, 0},
      {"Page Down", VK_NEXT, 1, -1},
  };
  for (const KeyCase& step : steps) {
    SCOPED_TRACE(step.what);
    PressKey(step.key, step.times);
    EXPECT_FALSE(IsOpen(unit));
    if (step.selection >= 0) {
      EXPECT_EQ(Selection(unit), step.selection);
    }
  }
  EXPECT_GT(Selection(unit), 1);  // Page Down goes by a page of the list

  // A typed digit goes to the next item that begins with it, and on round.
  PressKey(VK_HOME);
  PostText(Of(unit), L"1");
  EXPECT_EQ(Bore(unit), "10");
  PostText(Of(unit), L"1");
  EXPECT_EQ(Bore(unit), "15");
  PostText(Of(unit), L"9");
  EXPECT_EQ(Bore(unit), "900");
  PostText(Of(unit), L"x");
  EXPECT_EQ(Bore(unit), "900");

  // F4 and Alt+Down open and close; in the open list Down moves the highlight and Enter takes it.
  PressKey(VK_F4);
  EXPECT_TRUE(IsOpen(unit));
  PressKey(VK_F4);
  EXPECT_FALSE(IsOpen(unit));
  PressAltDown();
  EXPECT_TRUE(IsOpen(unit));
  PressKey(VK_DOWN, 2);
  PressKey(VK_RETURN);
  EXPECT_FALSE(IsOpen(unit));
  EXPECT_EQ(Bore(unit), "1100");
  PressAltDown();
  EXPECT_TRUE(IsOpen(unit));
  PressKey(VK_UP);
  PressAltDown();
  EXPECT_FALSE(IsOpen(unit));
  EXPECT_EQ(Bore(unit), "1000");
  EXPECT_EQ(GetFocus(), Of(unit));
  EXPECT_TRUE(IsWindow(window_)) << "Enter closed the list, not the window";
}

TEST_F(BoreListTest, EscWithAListOpenedByTheMouseClosesTheWindow) {
  ClickAt(CentreOf(Of(ui::kLowerBoreList)));
  ASSERT_TRUE(IsOpen(ui::kLowerBoreList));
  PressKey(VK_ESCAPE);
  EXPECT_FALSE(IsWindow(window_));
}

TEST_F(BoreListTest, TheContentIsTheSelectedItemsTextNotItsData) {
  HWND combo = Of(ui::kLowerBoreList);
  SetFocus(combo);
  PressKey(VK_END);
  PressKey(VK_UP, 10);
  // Item data that no longer matches the text shows which of the two is read.
  SendMessageW(combo, CB_SETITEMDATA, 27, 4711);
  EXPECT_EQ(Bore(ui::kLowerBoreList), "1000");
  EXPECT_EQ(Bore(ui::kUpperBoreList), "2");
  EXPECT_EQ(platform::ReadUnitProperty(ui::kMainWindow, ui::kLowerBoreList, platform::kPropertyContent, -1), nullptr)
      << "a list has no property 8";
}

TEST_F(BoreListTest, TheTwoListsAreIndependent) {
  SetFocus(Of(ui::kUpperBoreList));
  PressKey(VK_DOWN, 13);
  ClickAt(CentreOf(Of(ui::kLowerBoreList)));
  ClickAt(RowPoint(ui::kLowerBoreList, 2));
  EXPECT_EQ(Bore(ui::kUpperBoreList), "100");
  EXPECT_EQ(Bore(ui::kLowerBoreList), "6");
  PressKey(VK_END);
  EXPECT_EQ(Bore(ui::kUpperBoreList), "100");
  EXPECT_EQ(Bore(ui::kLowerBoreList), "2000");
  // Choosing runs nothing: the result boxes wait for their buttons.
  EXPECT_EQ(TextOf(Of(ui::kFlowResult)), L"");
  EXPECT_EQ(TextOf(Of(ui::kVelocityResult)), L"");
  EXPECT_EQ(Calls(), std::vector<std::string>{ui::kMainWindowCreated});
}

// The events of the lists, each bound to a recorder.
class BoreListEventTest : public RecordedCalculatorTest {
 public:
  void PressAltDown() {
    HeldKeys alt{VK_MENU};
    const LPARAM data = 1 | static_cast<LPARAM>(MapVirtualKeyW(VK_DOWN, MAPVK_VK_TO_VSC)) << 16 | KF_EXTENDED << 16 |
                        KF_ALTDOWN << 16;
    PostMessageW(GetFocus(), WM_SYSKEYDOWN, VK_DOWN, data);
    Pump(1);
  }
  POINT RowPoint(uint32_t unit, int index) const {
    const int row = static_cast<int>(SendMessageW(ListOf(unit), LB_GETITEMHEIGHT, 0, 0));
    const int top = static_cast<int>(SendMessageW(ListOf(unit), LB_GETTOPINDEX, 0, 0));
    return ScreenPoint(ListOf(unit), 20, (index - top) * row + row / 2);
  }
};

TEST_F(BoreListEventTest, SelectingTheFirstItemAtStartIsNoEvent) {
  // Only the focus that the activation hands to the upper list.
  EXPECT_EQ(eventsAtLoad_, (std::vector<ControlEvent>{{ui::kUpperBoreList, -7}}));
  EXPECT_EQ(SendMessageW(Of(ui::kUpperBoreList), CB_GETCURSEL, 0, 0), 0);
  EXPECT_EQ(SendMessageW(Of(ui::kLowerBoreList), CB_GETCURSEL, 0, 0), 0);
}

TEST_F(BoreListEventTest, AChoiceIsCommittedWhenTakenNotWhileTheHighlightMoves) {
  const uint32_t unit = ui::kUpperBoreList;
  HWND combo = Of(unit);
  struct Step {
    const char* what;
    void (*act)(BoreListEventTest& test, HWND combo);
    std::vector<int32_t> events;
  };
  const Step steps[] = {
      {"Down in the closed box", [](BoreListEventTest&, HWND) { PressKey(VK_DOWN); }, {kCommitted}},
      {"End in the closed box", [](BoreListEventTest&, HWND) { PressKey(VK_END); }, {kCommitted}},
      {"a typed digit", [](BoreListEventTest&, HWND c) { PostText(c, L"5"); }, {kCommitted}},
      {"a click opens", [](BoreListEventTest&, HWND c) { ClickAt(CentreOf(c)); }, {kOpening}},
      {"a click on a row", [](BoreListEventTest& t, HWND c) {
         const int row = static_cast<int>(SendMessageW(t.ListOf(ui::kUpperBoreList), LB_GETTOPINDEX, 0, 0)) + 2;
         ClickAt(t.RowPoint(ui::kUpperBoreList, row));
         EXPECT_EQ(SendMessageW(c, CB_GETCURSEL, 0, 0), row);
       }, {kCommitted, kClosed}},
      {"F4 opens", [](BoreListEventTest&, HWND) { PressKey(VK_F4); }, {kOpening}},
      {"Down in the open list", [](BoreListEventTest&, HWND) { PressKey(VK_DOWN, 3); }, {}},
      {"Enter takes the row", [](BoreListEventTest&, HWND) { PressKey(VK_RETURN); }, {kCommitted, kClosed}},
      {"Alt+Down opens", [](BoreListEventTest& t, HWND) { t.PressAltDown(); }, {kOpening}},
      {"F4 closes unchanged", [](BoreListEventTest&, HWND) { PressKey(VK_F4); }, {kClosed}},
      {"F4 opens again", [](BoreListEventTest&, HWND) { PressKey(VK_F4); }, {kOpening}},
      {"Up in the open list", [](BoreListEventTest&, HWND) { PressKey(VK_UP); }, {}},
      {"F4 closes on the highlighted row", [](BoreListEventTest&, HWND) { PressKey(VK_F4); }, {kCommitted, kClosed}},
      {"a click opens again", [](BoreListEventTest&, HWND c) { ClickAt(CentreOf(c)); }, {kOpening}},
      {"a click on the selected row", [](BoreListEventTest& t, HWND c) {
         ClickAt(t.RowPoint(ui::kUpperBoreList, static_cast<int>(SendMessageW(c, CB_GETCURSEL, 0, 0))));
       }, {kCommitted, kClosed}},
  };
  SetFocus(combo);
  Pump();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ControlEvents().clear();
    step.act(*this, combo);
    ParkMouse();
    EXPECT_EQ(EventsOf(unit, false), step.events);
    EXPECT_TRUE(EventsOf(ui::kLowerBoreList).empty());
  }
  EXPECT_EQ(ClickRuns().size(), 0u);
}

TEST_F(BoreListEventTest, FocusComesAndGoesAfterTheBoxHasHandledItAndClosesAnOpenList) {
  SetFocus(Of(ui::kVelocityInput));
  Pump();
  ControlEvents().clear();
  ClickAt(CentreOf(Of(ui::kUpperBoreList)));
  EXPECT_EQ(EventsOf(ui::kUpperBoreList), (std::vector<int32_t>{-7, kOpening}));
  // Tab takes the focus from an open list: it closes first, then the focus leaves.
  ControlEvents().clear();
  PressKey(VK_TAB);
  EXPECT_FALSE(IsOpen(ui::kUpperBoreList));
  EXPECT_EQ(EventsOf(ui::kUpperBoreList), (std::vector<int32_t>{kClosed, -8}));
  // Neither list ever raises 1 (an edit field's change) or 4 (a double click in a simple list).
  ControlEvents().clear();
  ClickAt(CentreOf(Of(ui::kLowerBoreList)));
  ClickAt(RowPoint(ui::kLowerBoreList, 1));
  EXPECT_EQ(EventsOf(ui::kLowerBoreList), (std::vector<int32_t>{-7, kOpening, kCommitted, kClosed}));
  for (const ControlEvent& e : ControlEvents()) EXPECT_TRUE(e.event != 1 && e.event != 4) << testing::PrintToString(e);
}

// Lists of the two other kinds, from the same definition: the upper one with an edit field, the lower
// one a simple list, always open, 160 pixels high. They raise the two events the bore lists never do.
class OtherListKindsTest : public BoreListTest {
 protected:
  void ReadTheDefinition() override {
    static const OtherKinds kinds;
    platform::ReadDefinition(kinds.definition.Definition(), kinds.definition.Routines());
  }

 private:
  struct OtherKinds {
    RebindingDefinition definition{ControlEventRecorders()};
    platform::ComboBoxSettings withEditField{}, simple{};
    OtherKinds() {
      for (platform::Unit& unit : definition.Units()) {
        if (unit.id == ui::kUpperBoreList) {
          withEditField = *unit.comboBox;
          withEditField.type = platform::kComboDropDown;
          unit.comboBox = &withEditField;
        } else if (unit.id == ui::kLowerBoreList) {
          simple = *unit.comboBox;
          simple.type = platform::kComboSimple;
          unit.comboBox = &simple;
          unit.height = kOpenedAndClosedHeight;
        }
      }
    }
  };
};

TEST_F(OtherListKindsTest, AnEditFieldRaisesOneForEachChangeAndASimpleListFourForADoubleClickedRow) {
  constexpr int32_t kEditChanged = 1, kRowDoubleClicked = 4;
  SetFocus(Of(ui::kUpperBoreList));
  Pump();
  ControlEvents().clear();
  PostText(GetFocus(), L"25");
  Pump();
  EXPECT_EQ(EventsOf(ui::kUpperBoreList, false), (std::vector<int32_t>{kEditChanged, kEditChanged}));
  const std::wstring field = TextOf(Of(ui::kUpperBoreList));
  EXPECT_NE(field.find(L"25"), std::wstring::npos);
  EXPECT_EQ(Bore(ui::kUpperBoreList), std::string(field.begin(), field.end())) << "the content is the field's text";

  ControlEvents().clear();
  const POINT row = RowPoint(ui::kLowerBoreList, 1);
  MoveMouseTo(row);
  Clicks(row, 2);
  Pump();
  EXPECT_EQ(Selection(ui::kLowerBoreList), 1);
  EXPECT_EQ(EventsOf(ui::kLowerBoreList, false), (std::vector<int32_t>{kCommitted, kRowDoubleClicked}));
  for (const ControlEvent& e : ControlEvents()) EXPECT_NE(e.unit, ui::kUpperBoreList) << testing::PrintToString(e);
}

}  // namespace

int main(int argc, char** argv) { return wintest::RunTestsInDesktop(argc, argv); }
