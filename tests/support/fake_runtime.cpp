/*
 * Replaces the platform's fatal error and unit properties for the portable tests: the error
 * becomes an exception, and the properties become texts in one shared map.
 */
#include "support/fake_runtime.h"

#include "platform/fatal_error.h"
#include "platform/memory.h"

namespace fake {

std::map<platform::UnitId, Unit>& Units() {
  static std::map<platform::UnitId, Unit> units;
  return units;
}

}  // namespace fake

namespace platform {

void RaiseFatalError(const char* message, int32_t code) { throw fake::FatalErrorRaised{message, code}; }

// Looking up a missing unit adds it with an empty text. Window and property are ignored.
char* ReadUnitProperty(UnitId, UnitId unit, int32_t, int32_t) { return NewText(fake::Units()[unit].text); }

void WriteUnitProperty(UnitId, UnitId unit, int32_t, int32_t, const char* text) {
  fake::Unit& target = fake::Units()[unit];
  // A null text is stored as empty, and rewriting the same text still counts as a write.
  target.text = text != nullptr ? text : "";
  ++target.writes;
}

}  // namespace platform
