/*
 * Holds the layout the tests expect of the main window and the helpers that find its controls,
 * post keys and run the message loop. The table links a unit to its child id, and Control and
 * UnitOf go through it in opposite directions. RebindingDefinition builds a window definition that
 * keeps the compiled units but sends chosen events to test routines; the window event recorders
 * are one use of it, appending to the list behind WindowEvents.
 */
#include "window_test_support.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/runtime.h"
#include "platform/win/message_loop.h"
#include "ui/main_window_ids.h"

namespace wintest {

constexpr wchar_t kLabel[] = L"FlowcalcTransLabel";

const ExpectedControl kExpectedControls[20] = {
    {"透明标签12", ui::kLowerHeading, 290, kLabel, 232, 152, 100, 24},
    {"透明标签11", ui::kUpperHeading, 280, kLabel, 224, 24, 100, 24},
    {"按钮2", ui::kLowerButton, 270, L"Button", 319, 214, 80, 32},
    {"透明标签4", ui::kLowerFlowUnit, 260, kLabel, 282, 220, 32, 16},
    {"透明标签5", ui::kLowerVelocityUnit, 250, kLabel, 526, 222, 32, 16},
    {"编辑框3", ui::kVelocityResult, 240, L"Edit", 420, 218, 100, 25},
    {"编辑框4", ui::kFlowInput, 230, L"Edit", 189, 219, 80, 25},
    {"组合框2", ui::kLowerBoreList, 220, L"ComboBox", 64, 219, 80, 160},
    {"透明标签6", ui::kLowerVelocityHeading, 210, kLabel, 451, 196, 50, 16},
    {"透明标签9", ui::kLowerBoreHeading, 200, kLabel, 80, 195, 50, 16},
    {"透明标签10", ui::kLowerFlowHeading, 190, kLabel, 213, 195, 50, 16},
    {"按钮1", ui::kUpperButton, 180, L"Button", 320, 78, 80, 32},
    {"透明标签8", ui::kUpperVelocityUnit, 170, kLabel, 283, 84, 32, 16},
    {"透明标签7", ui::kUpperFlowUnit, 160, kLabel, 527, 86, 32, 16},
    {"编辑框2", ui::kFlowResult, 150, L"Edit", 421, 82, 100, 25},
    {"编辑框1", ui::kVelocityInput, 140, L"Edit", 190, 83, 80, 25},
    {"组合框1", ui::kUpperBoreList, 130, L"ComboBox", 65, 83, 80, 160},
    {"透明标签3", ui::kUpperFlowHeading, 120, kLabel, 452, 60, 50, 16},
    {"透明标签2", ui::kUpperBoreHeading, 110, kLabel, 81, 59, 50, 16},
    {"透明标签1", ui::kUpperVelocityHeading, 100, kLabel, 214, 59, 50, 16},
};

// The unit must be one of the table's, as the entry is returned by reference and there is no value
// for a miss.
const ExpectedControl& Expected(uint32_t unit) {
  return *std::find_if(std::begin(kExpectedControls), std::end(kExpectedControls),
                       [unit](const ExpectedControl& c) { return c.unit == unit; });
}

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

RebindingDefinition::RebindingDefinition(const std::vector<Rebinding>& rebindings, RealBindings real) {
  const platform::WindowDefinition& compiled = platform::CompiledDefinition().windows.front();
  units_.assign(compiled.units.begin(), compiled.units.end());
  // With Keep, the compiled bindings and routines come first and the test's are added after them;
  // otherwise only the test's are there.
  if (real == RealBindings::Keep) {
    bindings_.assign(compiled.bindings.begin(), compiled.bindings.end());
    routines_.assign(platform::CompiledRoutines().begin(), platform::CompiledRoutines().end());
  }
  // All names first: a string's text moves when the vector grows.
  for (const Rebinding& r : rebindings) names_.push_back(std::to_string(r.unit) + "/" + std::to_string(r.event));
  // Binding and routine share a name: event -7 of unit 5 becomes "5/-7" in both. names_ must not
  // change from here on, as both hold pointers into it.
  for (size_t i = 0; i < rebindings.size(); ++i) {
    routines_.push_back({names_[i].c_str(), rebindings[i].routine});
    bindings_.push_back({rebindings[i].unit, rebindings[i].event, names_[i].c_str()});
  }
  window_ = {compiled.windowId, units_, bindings_};
  // Refers to window_ by address, so the definition is good only while this object lives and stays
  // in place.
  definition_ = {platform::kDefinitionFormat, {&window_, 1}};
}

std::vector<int32_t>& WindowEvents() {
  static std::vector<int32_t> events;
  return events;
}

namespace {

constexpr int32_t kAllWindowEvents[] = {0, 1, 2, 3, 4, 5, 6, 8, 10, 11, 12, -7, -8};

template <int32_t Event>
void RecordWindowEvent() {
  WindowEvents().push_back(Event);
}

// Expands to one rebinding for each listed event, each with its own instance of RecordWindowEvent.
template <size_t... I>
std::vector<Rebinding> AllWindowEventRecorders(std::index_sequence<I...>) {
  return {{ui::kWindowUnit, kAllWindowEvents[I], RecordWindowEvent<kAllWindowEvents[I]>}...};
}

}  // namespace

const RebindingDefinition& WindowEventRecording() {
  static const RebindingDefinition recording(
      AllWindowEventRecorders(std::make_index_sequence<std::size(kAllWindowEvents)>{}));
  return recording;
}

std::string Utf8(const char* gbk) {
  wchar_t wide[256] = {};
  MultiByteToWideChar(936, 0, gbk, -1, wide, 256);
  // A UTF-16 unit needs at most 3 bytes in UTF-8, so 256 of them fit in 768.
  char utf8[768] = {};
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8, sizeof utf8, nullptr, nullptr);
  return utf8;
}

HWND FindMainWindow() { return FindWindowW(L"FlowcalcWindow", nullptr); }

HWND Control(HWND window, uint32_t unit) { return GetDlgItem(window, Expected(unit).childId); }

uint32_t UnitOf(HWND control) {
  const int id = GetDlgCtrlID(control);
  for (const ExpectedControl& c : kExpectedControls) {
    if (c.childId == id) return c.unit;
  }
  return 0;
}

void PostKey(HWND target, UINT key) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
  PostMessageW(target, WM_KEYDOWN, key, scan | 1);
  // Bits 30 and 31 mark a key that was down and is now going up: scan code 0x1C gives 0x1C0001 for
  // the press and 0xC01C0001 here.
  PostMessageW(target, WM_KEYUP, key, scan | 1 | (1u << 30) | (1u << 31));
}

HeldKeys::HeldKeys(const std::vector<int>& keys) {
  GetKeyboardState(saved_);
  BYTE state[256];
  std::copy(std::begin(saved_), std::end(saved_), state);
  // The high bit means down; the other keys keep the state they had.
  for (const int key : keys) state[key] = 0x80;
  SetKeyboardState(state);
}

HeldKeys::~HeldKeys() { SetKeyboardState(saved_); }

bool Pump(int rounds) {
  for (int i = 0; i < rounds; ++i) {
    if (!platform::win::ProcessPendingMessages()) return false;
    // Sleeps only between rounds, so 3 rounds wait 40 ms in all and a single round does not wait.
    if (i + 1 < rounds) Sleep(20);
  }
  return true;
}

}  // namespace wintest
