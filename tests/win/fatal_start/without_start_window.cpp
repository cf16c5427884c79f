// A program whose readable definition lacks the window that the start routine loads.
#include "platform/runtime.h"
#include "small_window.h"

namespace {
constexpr platform::WindowDefinition kWindows[] = {{0x52010002, fatal_start::kUnits, {}}};
constexpr platform::Definition kDefinition{platform::kDefinitionFormat, kWindows};
}  // namespace

const platform::Definition& platform::CompiledDefinition() { return kDefinition; }
