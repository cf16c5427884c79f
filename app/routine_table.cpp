// The routines that the window definition's bindings name.
#include <span>

#include "app/program_start.h"
#include "calc/conversion_routines.h"
#include "platform/runtime.h"
#include "ui/main_window_ids.h"

namespace {

// Pairs each id with the function to run for it; a new binding needs its row here.
constexpr platform::NamedRoutine kRoutines[] = {
    {ui::kMainWindowCreated, app::MainWindowCreated},
    {ui::kCalcFlowFromVelocity, calc::CalcFlowFromVelocity},
    {ui::kCalcVelocityFromFlow, calc::CalcVelocityFromFlow},
};

}  // namespace

// The span points into a constexpr array with static storage, so it stays valid.
std::span<const platform::NamedRoutine> platform::CompiledRoutines() { return kRoutines; }
