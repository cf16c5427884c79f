// The road of a click through the real MainWindow: the user types, picks a bore and presses a "计算"
// button with the mouse or Space, and the result box shows the conversion's text. Everything goes in
// as input would (the mouse through SendInput, keys and characters posted) and is read back from the
// window, on the i686 target.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/unit_properties.h"
#include "ui/main_window_ids.h"
#include "clipboard.h"
#include "desktop_session.h"
#include "user_input.h"
#include "window_test_support.h"

namespace {

using namespace wintest;

// Each helper checks its own effect, the focus, the typed text or the picked row, so that a lost
// click or key is reported there and not only as a wrong result later. A failed ASSERT leaves just
// the helper; the calling test carries on.
class ClickRoadTest : public CalculatorTest {
 protected:
  // Clicks into the box and types the text over what it holds.
  void TypeInto(uint32_t box, const std::wstring& text) {
    ClickAt(CentreOf(Of(box)));
    ASSERT_EQ(GetFocus(), Of(box));
    TypeIntoFocusedBox(text);
    ASSERT_EQ(TextOf(Of(box)), text);
  }
  // Opens the list with a click, goes to the row with the keys and takes it with Enter.
  void ChooseBore(uint32_t list, int index) {
    ClickAt(CentreOf(Of(list)));
    ASSERT_TRUE(IsOpen(list));
    // Home comes first because the list opens on whatever row was picked last. From row 0 the
    // number of Down presses equals the index, and index 0 needs none.
    PressKey(VK_HOME);
    PressKey(VK_DOWN, index);
    PressKey(VK_RETURN);
    ASSERT_FALSE(IsOpen(list));
    ASSERT_EQ(SendMessageW(Of(list), CB_GETCURSEL, 0, 0), index);
  }
  void ClickButton(uint32_t button) {
    ClickAt(CentreOf(Of(button)));
    ParkMouse();
  }
  std::wstring Text(uint32_t unit) const { return TextOf(Of(unit)); }
  // Relies on the creation call staying as the first entry. A test that resets the record must
  // keep that entry, because size_t would wrap round on an empty one.
  size_t Runs() const { return Calls().size() - 1; }  // the calls after MainWindowCreated
};

TEST_F(ClickRoadTest, AtStartTheButtonsGiveTheResultsOfTheStartValues) {
  ClickButton(ui::kUpperButton);
  // The flow is velocity times bore squared times about 0.00282735: 0.3 x 4 gives 0.0034, shown as
  // 0.003. The lower row divides instead: 0.1 / (4 x 0.00282735) is 8.842.
  EXPECT_EQ(Text(ui::kFlowResult), L"0.003");
  ClickButton(ui::kLowerButton);
  EXPECT_EQ(Text(ui::kVelocityResult), L"8.842");
  EXPECT_EQ(Calls(), (std::vector<std::string>{ui::kMainWindowCreated, ui::kCalcFlowFromVelocity,
                                               ui::kCalcVelocityFromFlow}));
  EXPECT_EQ(ReadProperty(ui::kFlowResult, platform::kPropertyContent), "0.003");
}

TEST_F(ClickRoadTest, APressTakesTheFocusAtOnceAndTheReleaseOverTheButtonRunsTheRoutine) {
  TypeInto(ui::kVelocityInput, L"0.30");
  HWND button = Of(ui::kUpperButton);
  // The click is split into its press and its release so that the state between the two can be
  // read: focus moved, button pushed, input rewritten, routine not yet run.
  MoveMouseTo(CentreOf(button));
  PressMouse();
  EXPECT_EQ(GetFocus(), button);
  EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(Text(ui::kVelocityInput), L"0.3") << "the input box's rewrite ran when it lost the focus";
  EXPECT_EQ(Runs(), 0u) << "nothing runs before the release";
  ReleaseMouse();
  EXPECT_EQ(Runs(), 1u);
  EXPECT_EQ(Text(ui::kFlowResult), L"0.003");
  EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // Neither the press nor the focus made it the default button.
  EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
}

TEST_F(ClickRoadTest, APressReleasedOutsideTheButtonRunsNothingButTheInputBoxWasRewritten) {
  TypeInto(ui::kFlowInput, L"5.");
  HWND button = Of(ui::kLowerButton);
  MoveMouseTo(CentreOf(button));
  PressMouse();
  // The mouse leaves with its button still down. The push button keeps the capture, so it sees the
  // move and pops up, and the release out here counts as no click. The focus it took with the
  // press stays, and so does the rewrite of "5." to "5".
  MoveMouseTo(ScreenPoint(window_, 300, 300));
  EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  ReleaseMouse();
  EXPECT_EQ(Runs(), 0u);
  EXPECT_EQ(GetFocus(), button);
  EXPECT_EQ(Text(ui::kFlowInput), L"5");
  EXPECT_EQ(Text(ui::kVelocityResult), L"");
}

TEST_F(ClickRoadTest, SpaceClicksOncePerPressAndReleaseWhileEnterAndTheArrowsDoNothing) {
  HWND button = Of(ui::kUpperButton);
  // Starts one stop before the button so that Tab brings the focus there, as it would for a user
  // without a mouse.
  SetFocus(Of(ui::kFlowResult));
  PressKey(VK_TAB);
  ASSERT_EQ(GetFocus(), button);
  struct KeyCase {
    const char* what;
    void (*press)(HWND button);
    size_t runs;
  };
  const KeyCase cases[] = {
      {"Space", [](HWND b) { PostKey(b, VK_SPACE); }, 1},
      {"Space twice", [](HWND b) {
         PostKey(b, VK_SPACE);
         PostKey(b, VK_SPACE);
       }, 2},
      {"Space held with auto-repeat, then released",
       [](HWND b) {
         // In a key message's lParam the low word is the repeat count, here 1, and the scan code
         // starts at bit 16. KF_REPEAT and KF_UP are flags of the high word, hence their shift by
         // 16: the first says the key was already down, the second that it is being released.
         // Three downs and one up must make a single click.
         const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(VK_SPACE, MAPVK_VK_TO_VSC)) << 16;
         PostMessageW(b, WM_KEYDOWN, VK_SPACE, scan | 1);
         PostMessageW(b, WM_KEYDOWN, VK_SPACE, scan | 1 | KF_REPEAT << 16);
         PostMessageW(b, WM_KEYDOWN, VK_SPACE, scan | 1 | KF_REPEAT << 16);
         PostMessageW(b, WM_KEYUP, VK_SPACE, scan | 1 | (KF_REPEAT | KF_UP) << 16);
       },
       1},
      {"Enter", [](HWND b) { PostKey(b, VK_RETURN); }, 0},
      {"the arrows", [](HWND b) {
         for (const UINT key : {VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT}) PostKey(b, key);
       }, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Keeps the creation call, so Runs() starts again from 0 for each case.
    Calls().resize(1);
    // Without this the 0.003 of an earlier case would hide a press that wrote nothing.
    SetWindowTextW(Of(ui::kFlowResult), L"");
    c.press(button);
    Pump();
    EXPECT_EQ(Runs(), c.runs);
    EXPECT_EQ(Text(ui::kFlowResult), c.runs > 0 ? L"0.003" : L"");
    EXPECT_EQ(GetFocus(), button);
    EXPECT_EQ(GetWindowLongW(button, GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  }
  EXPECT_TRUE(IsWindow(window_));
}

// The rewrite of the input box, which does not fold full-width forms, runs before the routine reads
// the box.
TEST_F(ClickRoadTest, PastedFullWidthDigitsAreEmptiedBeforeTheConversionReadsThem) {
  PutOnClipboard(L"１２．５");
  ClickAt(CentreOf(Of(ui::kVelocityInput)));
  // End followed by Shift+Home selects the whole content, so the paste replaces the start value
  // and is not added to it.
  PressKey(VK_END);
  {
    HeldKeys shift{VK_SHIFT};
    PressKey(VK_HOME);
  }
  {
    HeldKeys control{VK_CONTROL};
    PressKey('V');
  }
  ASSERT_EQ(Text(ui::kVelocityInput), L"１２．５") << "pasted text is not filtered";
  // The click moves the focus before it runs the routine, so the box is already empty when it is
  // read, and empty counts as 0. Had the digits been folded to 12.5, bore 2 would have given
  // 0.141.
  ClickButton(ui::kUpperButton);
  EXPECT_EQ(Text(ui::kVelocityInput), L"");
  EXPECT_EQ(Text(ui::kFlowResult), L"0.000");
}

TEST_F(ClickRoadTest, ABoreChosenByKeysByTypingOrFromTheOpenListCountsAtTheNextClick) {
  struct Choice {
    const char* what;
    void (*choose)(ClickRoadTest& test);
  };
  const Choice choices[] = {
      {"Down x13 in the closed box", [](ClickRoadTest& t) {
         SetFocus(t.Of(ui::kUpperBoreList));
         PressKey(VK_DOWN, 13);
       }},
      {"typing 1 three times", [](ClickRoadTest& t) {
         SetFocus(t.Of(ui::kUpperBoreList));
         // Each typed 1 is expected to step to the next row that begins with 1; from the first row
         // the third such step reaches 100, which is row 13.
         for (int i = 0; i < 3; ++i) PostText(t.Of(ui::kUpperBoreList), L"1");
       }},
      {"scrolling the open list with its arrow and clicking the row", [](ClickRoadTest& t) {
         ClickAt(CentreOf(t.Of(ui::kUpperBoreList)));
         ASSERT_TRUE(t.IsOpen(ui::kUpperBoreList));
         HWND list = t.ListOf(ui::kUpperBoreList);
         RECT frame;
         GetWindowRect(list, &frame);
         // The middle of the scroll bar's lower arrow: half an arrow in from the bottom right
         // corner, and one pixel more for the list's border.
         const POINT downArrow{frame.right - GetSystemMetrics(SM_CXVSCROLL) / 2 - 1,
                               frame.bottom - GetSystemMetrics(SM_CYVSCROLL) / 2 - 1};
         for (int i = 0; i < 10; ++i) ClickAt(downArrow);
         ASSERT_TRUE(t.IsOpen(ui::kUpperBoreList));
         const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
         ASSERT_EQ(top, 10);
         const int row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
         // Row 13 is the fourth one visible once row 10 is at the top: three full rows down, then
         // half a row to hit its middle.
         ClickAt(ScreenPoint(list, 20, (13 - top) * row + row / 2));
       }},
  };
  for (const Choice& choice : choices) {
    SCOPED_TRACE(choice.what);
    if (Text(ui::kVelocityInput) != L"1") TypeInto(ui::kVelocityInput, L"1");
    // Every round goes back to bore 2 and its 0.011, so 28.274 can come only from the new choice:
    // 100 squared is 2500 times 2 squared.
    SetFocus(Of(ui::kUpperBoreList));
    PressKey(VK_HOME);
    ClickButton(ui::kUpperButton);
    ASSERT_EQ(Text(ui::kFlowResult), L"0.011");
    choice.choose(*this);
    ParkMouse();
    EXPECT_FALSE(IsOpen(ui::kUpperBoreList));
    EXPECT_EQ(ReadProperty(ui::kUpperBoreList, platform::kPropertyListContent), "100");
    EXPECT_EQ(Text(ui::kFlowResult), L"0.011") << "choosing alone changes no result";
    ClickButton(ui::kUpperButton);
    EXPECT_EQ(Text(ui::kFlowResult), L"28.274");
  }
}

TEST_F(ClickRoadTest, EachRowReadsItsOwnList) {
  ChooseBore(ui::kLowerBoreList, 37);  // 2000
  ClickButton(ui::kUpperButton);
  EXPECT_EQ(Text(ui::kFlowResult), L"0.003");  // 0.3 with bore 2
  ClickButton(ui::kLowerButton);
  // 0.1 / 11309.4 is about 0.000009, which three decimals show as zero.
  EXPECT_EQ(Text(ui::kVelocityResult), L"0.000");  // 0.1 with bore 2000
  ChooseBore(ui::kUpperBoreList, 37);
  ClickButton(ui::kUpperButton);
  EXPECT_EQ(Text(ui::kFlowResult), L"3392.820");
  EXPECT_EQ(Text(ui::kVelocityResult), L"0.000");
}

// Cases of the conversions that the roundings decide: the typed value taken through a float, the
// 64-bit intermediates, the last bit of the flow factor; then the ends of the range and the empty box.
struct EndToEndCase {
  // Selects which row's input, list, button and result box the case uses. The bore text is checked
  // against the list's row, so a changed list shows up as that and not as a wrong result.
  bool upperRow;
  const wchar_t* typed;
  int boreIndex;
  const wchar_t* bore;
  const wchar_t* result;
};

// 7.3 shows the float at work: the nearest float is about 7.30000019, and times 11309.4 that ends
// in .622, where the exact product ends in .620. A 1 with its long tail of zeros exceeds the
// largest float, about 3.4e38, and becomes infinity, expected as 1.#IO. A tiny negative flow keeps
// its sign as -0.000.
const EndToEndCase kEndToEndCases[] = {
    {true, L"7.3", 37, L"2000", L"82558.622"},
    {true, L"5.1", 37, L"2000", L"57677.939"},
    {true, L"2.75", 31, L"1400", L"15239.416"},
    {true, L"9.25", 31, L"1400", L"51259.855"},
    {true, L"3", 34, L"1700", L"24513.125"},
    {true, L"7", 34, L"1700", L"57197.291"},
    {true, L"0.25", 23, L"600", L"254.462"},
    {true, L"1", 32, L"1500", L"6361.538"},
    {true, L"1", 37, L"2000", L"11309.400"},
    {true, L"-1", 18, L"300", L"-254.462"},
    {true, L"-0.001", 0, L"2", L"-0.000"},
    {true, L"", 13, L"100", L"0.000"},
    {true, L"340000000000000000000000000000000000000", 37, L"2000",
     L"3845195945878148000000000000000000000000000.000"},
    {true, L"1000000000000000000000000000000000000000", 5, L"15", L"1.#IO"},
    {false, L"66.6", 0, L"2", L"5888.906"},
    {false, L"88.8", 0, L"2", L"7851.876"},
    {false, L"1111.1", 0, L"2", L"98245.705"},
    {false, L"10", 10, L"50", L"1.415"},
    {false, L"100", 37, L"2000", L"0.009"},
    {false, L"-0.1", 0, L"2", L"-8.842"},
    {false, L"340000000000000000000000000000000000000", 0, L"2", L"30063486587655969000000000000000000000000.000"},
    {false, L"-1000000000000000000000000000000000000000", 20, L"400", L"-1.#IO"},
};

TEST_F(ClickRoadTest, TypedPickedAndClickedTheResultBoxShowsTheWholeText) {
  for (const EndToEndCase& c : kEndToEndCases) {
    SCOPED_TRACE(testing::Message() << (c.upperRow ? "upper row, typed " : "lower row, typed ")
                                    << testing::PrintToString(std::wstring(c.typed)) << ", bore " << c.boreIndex);
    const uint32_t input = c.upperRow ? ui::kVelocityInput : ui::kFlowInput;
    const uint32_t list = c.upperRow ? ui::kUpperBoreList : ui::kLowerBoreList;
    const uint32_t button = c.upperRow ? ui::kUpperButton : ui::kLowerButton;
    const uint32_t result = c.upperRow ? ui::kFlowResult : ui::kVelocityResult;
    ChooseBore(list, c.boreIndex);
    ASSERT_EQ(TextOf(Of(list)), c.bore);
    // All cases share one window, so the text replaces what the case before left; an empty text
    // leaves the box empty.
    TypeInto(input, c.typed);
    ClickButton(button);
    EXPECT_EQ(Text(result), c.result);
  }
}

// The same road with the events of the lists and the buttons recorded.
class ClickRoadEventTest : public RecordedCalculatorTest {};

TEST_F(ClickRoadEventTest, AClickIsOneEventAndItsRoutineRunsOnTheGuiThreadBeforeTheNextInput) {
  HWND button = Of(ui::kUpperButton);
  ClickAt(CentreOf(button));
  ParkMouse();
  // -7 is the focus arriving and 0 the click. The Space presses below add no -7, since the button
  // already has the focus.
  EXPECT_EQ(EventsOf(ui::kUpperButton), (std::vector<int32_t>{-7, 0}));
  EXPECT_EQ(TextOf(Of(ui::kFlowResult)), L"0.003");

  // Two presses of Space queued at once: the first routine runs to its end while the second press
  // still waits.
  ControlEvents().clear();
  ClickRuns().clear();
  PostKey(button, VK_SPACE);
  PostKey(button, VK_SPACE);
  // Both presses are queued before any message is handled, so the first routine must find input
  // waiting.
  Pump();
  EXPECT_EQ(EventsOf(ui::kUpperButton), (std::vector<int32_t>{0, 0}));
  ASSERT_EQ(ClickRuns().size(), 2u);
  EXPECT_EQ(ClickRuns()[0].thread, GetCurrentThreadId());
  EXPECT_EQ(ClickRuns()[1].thread, GetCurrentThreadId());
  EXPECT_TRUE(ClickRuns()[0].inputWaiting);
  EXPECT_EQ(TextOf(Of(ui::kFlowResult)), L"0.003");

  ControlEvents().clear();
  PressKey(VK_TAB);
  // Tab takes the focus from the button, which reports -8, to the lower bore list, which reports
  // -7.
  EXPECT_EQ(EventsOf(ui::kUpperButton), std::vector<int32_t>{-8});
  EXPECT_EQ(EventsOf(ui::kLowerBoreList), std::vector<int32_t>{-7});
  for (const ControlEvent& e : ControlEvents()) EXPECT_NE(e.unit, ui::kLowerButton) << testing::PrintToString(e);
}

}  // namespace

int main(int argc, char** argv) { return wintest::RunTestsInDesktop(argc, argv); }
