// The runtime's portable core: reading the definition, event dispatch and its gate, the end routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fatal_error.h"
#include "platform/runtime.h"
#include "support/fake_runtime.h"
#include "ui/main_window_ids.h"

namespace {

// The log that the recording routines below write to. They take no arguments and return nothing,
// so what ran, and in which order, reaches a test through this shared list. The static is built on
// first use and lives on across tests, which is why the fixture empties it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

void Created() { Calls().push_back("created"); }
void Flow() { Calls().push_back("flow"); }
void Velocity() { Calls().push_back("velocity"); }
void First() { Calls().push_back("first"); }
void Second() { Calls().push_back("second"); }

// ReadDefinition finds the function for each binding of the definition by its name in this table.
// A name that the compiled definition binds and that has no row here makes the reading fail.
const platform::NamedRoutine kRoutines[] = {
    {ui::kMainWindowCreated, Created},
    {ui::kCalcFlowFromVelocity, Flow},
    {ui::kCalcVelocityFromFlow, Velocity},
};

// The definition read, the dispatch gate and the end routines are state of the whole process.
// Resetting on both sides keeps a test that stops dispatch from leaving the gate shut for the next
// one, as ResumeDispatch does not undo a stop.
class RuntimeTest : public testing::Test {
 protected:
  void SetUp() override {
    platform::ResetRuntime();
    Calls().clear();
  }
  void TearDown() override { platform::ResetRuntime(); }
};

// A true result alone would not tell which routine ran; the recorded order does, with the upper
// button bound to the flow and the lower one to the velocity.
TEST_F(RuntimeTest, ReadingBindsEachStoredEventToItsRoutine) {
  platform::ReadDefinition(platform::CompiledDefinition(), kRoutines);
  ASSERT_NE(platform::FindWindowDefinition(ui::kMainWindow), nullptr);
  EXPECT_TRUE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kWindowUnit, 0));
  EXPECT_TRUE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kUpperButton, 0));
  EXPECT_TRUE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kLowerButton, 0));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"created", "flow", "velocity"}));

  // Events that nothing is bound to do nothing.
  EXPECT_FALSE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kUpperButton, platform::kEventGotFocus));
  // Together with the line above, these differ from a bound event in the event, the unit or the
  // window id: one part that does not match is enough for a miss.
  EXPECT_FALSE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kVelocityInput, 0));
  EXPECT_FALSE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kWindowUnit, platform::kWindowCloseRequested));
  EXPECT_FALSE(platform::RaiseUnitEvent(0x52010002, ui::kUpperButton, 0));
  EXPECT_EQ(Calls().size(), 3u);
}

TEST_F(RuntimeTest, ADefinitionThatCannotBeReadRaisesTheFatalError) {
  // The two conversions are bound in the definition but have no row here, so their names cannot be
  // resolved.
  const platform::NamedRoutine onlyCreated[] = {{ui::kMainWindowCreated, Created}};
  try {
    platform::ReadDefinition(platform::CompiledDefinition(), onlyCreated);
    // Reached only if nothing was thrown, since the test's RaiseFatalError throws.
    ADD_FAILURE() << "the definition was read";
  } catch (const fake::FatalErrorRaised& error) {
    EXPECT_EQ(error.message, platform::kDefinitionUnreadable);
    EXPECT_EQ(error.code, 0);
  }
  // A failed reading leaves no window behind, not even the part that could be resolved.
  EXPECT_EQ(platform::FindWindowDefinition(ui::kMainWindow), nullptr);
}

TEST_F(RuntimeTest, AnEmptyDefinitionIsNotReadAndRaisesNothing) {
  platform::ReadDefinition(platform::CompiledDefinition(), kRoutines);
  // Not even its format is looked at; what was read before is forgotten.
  EXPECT_NO_THROW(platform::ReadDefinition(platform::Definition{0, {}}, kRoutines));
  EXPECT_EQ(platform::FindWindowDefinition(ui::kMainWindow), nullptr);
  EXPECT_FALSE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kUpperButton, 0));
}

// An event raised while dispatch is suspended is dropped, not queued: the upper button is raised
// twice here, yet "flow" is recorded once.
TEST_F(RuntimeTest, TheGateHoldsEventsWhileSuspendedAndForGoodOnceStopped) {
  platform::ReadDefinition(platform::CompiledDefinition(), kRoutines);
  platform::SuspendDispatch();
  EXPECT_FALSE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kUpperButton, 0));
  platform::ResumeDispatch();
  EXPECT_TRUE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kUpperButton, 0));
  platform::StopDispatch();
  // Neither a resume alone nor a suspend and resume pair opens the gate again after a stop.
  platform::ResumeDispatch();
  platform::SuspendDispatch();
  platform::ResumeDispatch();
  EXPECT_FALSE(platform::DispatchIsOpen());
  EXPECT_FALSE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kLowerButton, 0));
  EXPECT_EQ(Calls(), std::vector<std::string>{"flow"});
}

// Second is registered before First so that the order of registration cannot be mistaken for
// another one. The repeated Second keeps its first place and the null is ignored, which leaves two
// calls.
TEST_F(RuntimeTest, EachEndRoutineRunsOnceInTheOrderOfRegistration) {
  platform::RegisterEndRoutine(Second);
  platform::RegisterEndRoutine(First);
  platform::RegisterEndRoutine(Second);  // stands in the list already
  platform::RegisterEndRoutine(nullptr);
  platform::RunEndRoutines();
  platform::RunEndRoutines();  // the list was emptied
  EXPECT_EQ(Calls(), (std::vector<std::string>{"second", "first"}));

  platform::RegisterEndRoutine(First);
  platform::ClearEndRoutines();
  platform::RunEndRoutines();
  // Still the two calls of the first run: First was registered again but cleared before it could
  // run.
  EXPECT_EQ(Calls().size(), 2u);

  // A routine registered while the end routines run does not run, and the list is empty afterwards.
  Calls().clear();
  platform::RegisterEndRoutine([] {
    Calls().push_back("registers");
    platform::RegisterEndRoutine(Second);
  });
  platform::RunEndRoutines();
  // The second run would record "second" if the late registration had stayed in the list.
  platform::RunEndRoutines();
  EXPECT_EQ(Calls(), std::vector<std::string>{"registers"});
}

TEST_F(RuntimeTest, TheEndSequenceStopsEventsReleasesTheDefinitionAndRunsTheEndRoutines) {
  platform::ReadDefinition(platform::CompiledDefinition(), kRoutines);
  platform::RegisterEndRoutine(First);
  // No event is raised before this, so "first" can only come from the end routine.
  platform::RunEndSequence();
  EXPECT_EQ(Calls(), std::vector<std::string>{"first"});
  EXPECT_FALSE(platform::DispatchIsOpen());
  EXPECT_EQ(platform::FindWindowDefinition(ui::kMainWindow), nullptr);
  EXPECT_FALSE(platform::RaiseUnitEvent(ui::kMainWindow, ui::kUpperButton, 0));
}

}  // namespace
