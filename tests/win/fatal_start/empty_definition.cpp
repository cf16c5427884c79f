// A program whose definition holds no window: it is not read, and the start window cannot be loaded.
#include "platform/runtime.h"

const platform::Definition& platform::CompiledDefinition() {
  static constexpr platform::Definition kEmpty{platform::kDefinitionFormat, {}};
  return kEmpty;
}
