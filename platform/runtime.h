#pragma once
// The runtime: start-up services, the program's window definition and its event dispatch, the
// end-routine list and the end of the program.
#include <cstdint>
#include <span>

#include "platform/window_definition.h"

namespace platform {

// Service codes of NotifyRuntime.
inline constexpr int32_t kServiceRegisterEndRoutine = 3;  // one argument: the routine
inline constexpr int32_t kServiceRuntimeInit = 6;  // no argument

// The platform's operations for the start routine (made for Windows in platform/win).
//
// RuntimeInit reads CompiledDefinition() against CompiledRoutines() (ReadDefinition below) and makes
// the folder of the program file the current directory. Other service codes do nothing.
void NotifyRuntime(int32_t service, Routine routine = nullptr);
// Creates and shows the window from the definition; a window that is not defined or cannot be made
// raises the fatal error "载入启动窗口失败".
void LoadStartWindow(UnitId window);
// Dispatches messages until the quit request; returns at once when no window of the program exists.
void RunMessageLoop();
// The end sequence (no more events, the end routines, the platform's resources), then the process
// ends at once with the code.
[[noreturn]] void EndProgram(int32_t code);

// Compiled into the program: the window definition (ui/) and the routines its bindings name (app/).
const Definition& CompiledDefinition();
std::span<const NamedRoutine> CompiledRoutines();

// --- The portable core of the runtime ---

// Checks the definition and builds the tables that window creation and event dispatch use. A
// definition that fails the check raises the fatal error "载入窗口模板数据段出错!"; one without
// windows is not read at all, and then no window can be loaded.
void ReadDefinition(const Definition& definition, std::span<const NamedRoutine> routines);
// Forgets the definition that was read: no window can be loaded and no event is bound any more.
void ReleaseDefinition();
// The window of that id in the definition that was read, or none.
const WindowDefinition* FindWindowDefinition(UnitId window);

// Event dispatch runs only while its gate is open: it is suspended while a window is made, and
// stopped for good by a fatal error and by the end sequence.
void SuspendDispatch();
void ResumeDispatch();  // reopens a suspended gate, not a stopped one
void StopDispatch();
bool DispatchIsOpen();

// Calls the routine bound to the unit's event, if the gate is open and one is bound; true when a
// routine ran. The window's own events are raised with its window unit's id.
bool RaiseUnitEvent(UnitId window, UnitId unit, int32_t event);

// Appends the routine to the end-routine list unless it stands in it already.
void RegisterEndRoutine(Routine routine);
void ClearEndRoutines();
// Runs each routine of the list once, in the order of registration, and empties the list.
void RunEndRoutines();

// The portable steps of the end sequence: no event from now on, the definition released, the end
// routines run.
void RunEndSequence();

// For tests: the state at the start of a program (no definition, gate open, no end routines).
void ResetRuntime();

}  // namespace platform
