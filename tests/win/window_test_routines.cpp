// The routine table of the window tests: MainWindowCreated notes what exists when it runs, and the
// buttons run the real conversions; every call is recorded.
#include <span>

#include "calc/conversion_routines.h"
#include "platform/runtime.h"
#include "ui/main_window_ids.h"
#include "window_test_support.h"

namespace {

void MainWindowCreated() {
  wintest::Calls().push_back(ui::kMainWindowCreated);
  wintest::CreatedSnapshot& snapshot = wintest::LastCreated();
  // Starts from zero on each run, so a window loaded again does not add its children to the last
  // count.
  snapshot = {};
  HWND window = wintest::FindMainWindow();
  snapshot.windowVisible = IsWindowVisible(window) != FALSE;
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    ++snapshot.children;
    // The style bit is read because IsWindowVisible also asks for visible parents and would say no
    // for each child of a hidden window.
    if (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) snapshot.anyChildVisible = true;
  }
}

void CalcFlowFromVelocity() {
  // Noted before the conversion runs, so the call is on record whatever the conversion does.
  wintest::Calls().push_back(ui::kCalcFlowFromVelocity);
  calc::CalcFlowFromVelocity();
}

void CalcVelocityFromFlow() {
  wintest::Calls().push_back(ui::kCalcVelocityFromFlow);
  calc::CalcVelocityFromFlow();
}

// Ties each routine's name to a function above; platform::CompiledRoutines hands out this table.
constexpr platform::NamedRoutine kRoutines[] = {
    {ui::kMainWindowCreated, MainWindowCreated},
    {ui::kCalcFlowFromVelocity, CalcFlowFromVelocity},
    {ui::kCalcVelocityFromFlow, CalcVelocityFromFlow},
};

}  // namespace

wintest::CreatedSnapshot& wintest::LastCreated() {
  static CreatedSnapshot snapshot;
  return snapshot;
}

std::span<const platform::NamedRoutine> platform::CompiledRoutines() { return kRoutines; }
