#pragma once
// What the portable tests put in place of the Windows runtime: a fatal error that throws, and a
// stand-in window whose units hold texts.
#include <cstdint>
#include <map>
#include <string>

#include "platform/unit_properties.h"

namespace fake {

struct FatalErrorRaised {
  std::string message;
  int32_t code;
};

struct Unit {
  std::string text;
  int writes = 0;
};

// The stand-in window's units by unit id; ReadUnitProperty and WriteUnitProperty act on it.
std::map<platform::UnitId, Unit>& Units();

}  // namespace fake
