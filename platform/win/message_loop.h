#pragma once
// The message loop and its pre-translation: every key press passes the program's window before the
// control that has the focus (Tab, Shift+Tab, Esc). RunMessageLoop is declared in platform/runtime.h.
#include <windows.h>

namespace platform::win {

// Handles one message as the loop does: the window's key handling first, then TranslateMessage and
// DispatchMessage.
void DispatchLoopMessage(MSG& message);

// For tests: handles every message that is waiting, as the loop does. False when the quit request
// was among them (it is taken off the queue).
bool ProcessPendingMessages();

// Whether RunMessageLoop has been entered: from then on, the last window's destruction quits.
bool MessageLoopEntered();

// The code of the quit request that ended RunMessageLoop (0 if it has not ended by one).
int QuitCode();

// For tests: as before RunMessageLoop was first entered.
void ResetMessageLoop();

}  // namespace platform::win
