// A program whose definition binds an event to a routine that the program does not have.
#include "platform/runtime.h"
#include "small_window.h"

namespace {
constexpr platform::EventBinding kBindings[] = {{0x06010000, platform::kEventMain, "NoSuchRoutine"}};
constexpr platform::WindowDefinition kWindows[] = {{0x52010001, fatal_start::kUnits, kBindings}};
constexpr platform::Definition kDefinition{platform::kDefinitionFormat, kWindows};
}  // namespace

const platform::Definition& platform::CompiledDefinition() { return kDefinition; }
