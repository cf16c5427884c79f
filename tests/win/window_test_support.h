#pragma once
// What the window tests share: the expected controls, loading the real window in the test process,
// keys posted as the keyboard sends them, and the routines the tests bind.
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/window_definition.h"

namespace wintest {

// The controls in definition order as the window must make them.
struct ExpectedControl {
  const char* name;
  uint32_t unit;
  int childId;
  const wchar_t* className;
  int left, top, width, height;
};
extern const ExpectedControl kExpectedControls[20];
const ExpectedControl& Expected(uint32_t unit);

// The routines the tests' routine table binds: every call is recorded by name.
std::vector<std::string>& Calls();

// What the window looked like when MainWindowCreated ran.
struct CreatedSnapshot {
  bool windowVisible = false;
  int children = 0;
  bool anyChildVisible = false;
};
CreatedSnapshot& LastCreated();

// A routine of a test for one event of a unit of the main window.
struct Rebinding {
  uint32_t unit;
  int32_t event;
  platform::Routine routine;
};
// Whether a RebindingDefinition keeps the real window's bindings (and routines) beside its own.
enum class RealBindings { Drop, Keep };

// The real main window's units with routines of a test bound to their events, each under a name of
// its own, ready for platform::ReadDefinition. The units are copies, which a test may point at other
// settings before it reads the definition. The definition points into the object itself, so it is
// neither copied nor moved.
class RebindingDefinition {
 public:
  explicit RebindingDefinition(const std::vector<Rebinding>& rebindings, RealBindings real = RealBindings::Drop);
  RebindingDefinition(const RebindingDefinition&) = delete;
  RebindingDefinition& operator=(const RebindingDefinition&) = delete;

  const platform::Definition& Definition() const { return definition_; }
  std::span<const platform::NamedRoutine> Routines() const { return routines_; }
  std::span<platform::Unit> Units() { return units_; }

 private:
  std::vector<platform::Unit> units_;
  std::vector<std::string> names_;
  std::vector<platform::NamedRoutine> routines_;
  std::vector<platform::EventBinding> bindings_;
  platform::WindowDefinition window_{};
  platform::Definition definition_{};
};

// Window events recorded by a definition that binds every window event (WindowEventRecording).
std::vector<int32_t>& WindowEvents();
const RebindingDefinition& WindowEventRecording();

// A GBK text as UTF-8, for messages in the test log.
std::string Utf8(const char* gbk);

// The program's window, found by its class, or nullptr.
HWND FindMainWindow();
// A control of the main window by unit id, through its child id.
HWND Control(HWND window, uint32_t unit);
// The unit id of the main window's control with that handle, or 0.
uint32_t UnitOf(HWND control);

// Posts a key press (and, with up, its release) as the keyboard driver sends them.
void PostKey(HWND target, UINT key);
// Holds modifier keys in the thread's key state for as long as it lives.
class HeldKeys {
 public:
  explicit HeldKeys(std::initializer_list<int> keys) : HeldKeys(std::vector<int>(keys)) {}
  explicit HeldKeys(const std::vector<int>& keys);
  ~HeldKeys();
  HeldKeys(const HeldKeys&) = delete;
  HeldKeys& operator=(const HeldKeys&) = delete;

 private:
  BYTE saved_[256];
};

// Handles the waiting messages through the program's own loop step, a few rounds with short pauses so
// that what the display server sends back arrives too. False when a quit request came.
bool Pump(int rounds = 3);

}  // namespace wintest
