#pragma once
// The platform's own start and end of the process around the program's start routine.

namespace platform::win {

// Sets the process up (x87 precision 53 bits, the common controls), calls the start routine, then runs
// the end sequence; the result is the exit code, the code of the quit request.
int RunProgram(int (*programStart)());

// Steps 1 to 3 of the end sequence: no event from now on, the definition released and the end routines
// run, then the platform's windows and classes released.
void EndSequence();

}  // namespace platform::win
