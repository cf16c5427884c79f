/*
 * Keeps two lookup tables, a three-state gate and the end-routine list in one process-wide object.
 * ReadDefinition fills the tables; an event must then pass the gate and match a window, unit and
 * event number before its routine is called. Nothing here locks, so calls must not overlap across
 * threads. Only ResetRuntime reopens a stopped gate.
 */
#include "platform/runtime.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/fatal_error.h"

namespace platform {
namespace {

enum class Gate { Open, Suspended, Stopped };

struct EventKey {
  UnitId window;
  UnitId unit;
  int32_t event;
  bool operator==(const EventKey&) const = default;
};

struct EventKeyHash {
  size_t operator()(const EventKey& key) const {
    // Window in the upper half, unit in the lower: window 1 with unit 2 gives 0x100000002, so
    // swapped ids differ.
    const uint64_t high = (uint64_t{key.window} << 32) | key.unit;
    return std::hash<uint64_t>()(high) ^ (std::hash<int32_t>()(key.event) * 0x9E3779B97F4A7C15ull);
  }
};

// The platform's runtime state: one per process, like the process's window definition.
struct Runtime {
  std::unordered_map<UnitId, const WindowDefinition*> windows;
  std::unordered_map<EventKey, Routine, EventKeyHash> bindings;
  Gate gate = Gate::Open;
  std::vector<Routine> endRoutines;
};

Runtime& State() {
  static Runtime runtime;
  return runtime;
}

}  // namespace

void ReadDefinition(const Definition& definition, std::span<const NamedRoutine> routines) {
  Runtime& runtime = State();
  runtime.windows.clear();
  runtime.bindings.clear();
  if (definition.windows.empty()) return;
  if (CheckDefinition(definition, routines) != DefinitionFault::None) RaiseFatalError(kDefinitionUnreadable, 0);

  std::unordered_map<std::string_view, Routine> byName;
  for (const NamedRoutine& routine : routines) {
    if (routine.name != nullptr && routine.routine != nullptr) byName.emplace(routine.name, routine.routine);
  }
  for (const WindowDefinition& window : definition.windows) {
    // The table points into the caller's definition, which must outlive it or be dropped with
    // ReleaseDefinition first.
    runtime.windows.emplace(window.windowId, &window);
    for (const EventBinding& binding : window.bindings) {
      // A repeated key keeps its first routine, since emplace does not overwrite; at() throws for
      // a name that is not in byName.
      runtime.bindings.emplace(EventKey{window.windowId, binding.unit, binding.event}, byName.at(binding.routine));
    }
  }
}

void ReleaseDefinition() {
  State().windows.clear();
  State().bindings.clear();
}

const WindowDefinition* FindWindowDefinition(UnitId window) {
  const auto& windows = State().windows;
  const auto found = windows.find(window);
  return found != windows.end() ? found->second : nullptr;
}

void SuspendDispatch() {
  // Suspending a stopped gate would let the next ResumeDispatch reopen it. Suspends are not
  // counted: one resume undoes several.
  if (State().gate == Gate::Open) State().gate = Gate::Suspended;
}

void ResumeDispatch() {
  if (State().gate == Gate::Suspended) State().gate = Gate::Open;
}

void StopDispatch() { State().gate = Gate::Stopped; }

bool DispatchIsOpen() { return State().gate == Gate::Open; }

bool RaiseUnitEvent(UnitId window, UnitId unit, int32_t event) {
  if (!DispatchIsOpen()) return false;
  const auto& bindings = State().bindings;
  const auto found = bindings.find(EventKey{window, unit, event});
  if (found == bindings.end()) return false;
  // The routine may release the definition and so invalidate the iterator; nothing reads it
  // afterwards.
  found->second();
  return true;
}

void RegisterEndRoutine(Routine routine) {
  std::vector<Routine>& list = State().endRoutines;
  if (routine == nullptr || std::find(list.begin(), list.end(), routine) != list.end()) return;
  list.push_back(routine);
}

void ClearEndRoutines() { State().endRoutines.clear(); }

void RunEndRoutines() {
  // Taken out first, so that a routine that ends the program does not run the list again; one that a
  // routine registers on the way does not run either, and the list is empty afterwards.
  const std::vector<Routine> list = std::move(State().endRoutines);
  State().endRoutines.clear();
  for (const Routine routine : list) routine();
  State().endRoutines.clear();
}

void RunEndSequence() {
  // The gate closes first, so events raised by the end routines find no way through.
  StopDispatch();
  ReleaseDefinition();
  RunEndRoutines();
}

void ResetRuntime() {
  ReleaseDefinition();
  State().gate = Gate::Open;
  State().endRoutines.clear();
}

}  // namespace platform
