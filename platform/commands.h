#pragma once
// The commands of the support libraries, called with a count and a list of typed values.
#include <cstdint>

#include "platform/typed_value.h"

namespace platform {

// The core support library.
enum class CoreCommand : uint32_t {
  ToSingle = 1,  // one value in, a Float out
  ToNumber = 2,  // one value in, a Double out
  Power = 3,     // two values x, y in, a Double x^y out
};

// The application interface library.
enum class LibraryCommand : uint32_t {
  FormatText = 1,  // a format text and values in, a new Text out (none when empty or not formattable)
};

TypedValue CallCoreCommand(CoreCommand command, int32_t count, const TypedValue* args);
TypedValue CallLibraryCommand(LibraryCommand command, int32_t count, const TypedValue* args);

}  // namespace platform
