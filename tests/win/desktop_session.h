#pragma once
// The Windows test programs run inside a Wine virtual desktop of a chosen size (explorer /desktop):
// there the screen has exactly that size, Wine draws the title bars itself, and no window manager
// of the X display takes part in showing, hiding and activating windows.
//
//   test.exe [--desktop=WIDTHxHEIGHT] [gtest options]
// starts itself again inside the desktop (1024x768 unless told) and returns the exit code that the
// inner run reports.

#include <string>

namespace wintest {

// The whole main() of a test program: runs the tests inside the desktop.
int RunTestsInDesktop(int argc, char** argv);

// The size of the desktop the tests run in, as "WIDTHxHEIGHT".
std::string DesktopSize();

}  // namespace wintest
