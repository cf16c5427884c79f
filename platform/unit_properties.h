#pragma once
// Reading and writing the properties of a window's units (the window and its controls).
#include <cstdint>

namespace platform {

using UnitId = uint32_t;

inline constexpr int32_t kPropertyContent = 8;  // an edit box's text
inline constexpr int32_t kPropertyListContent = 9;  // a combo box's selected item text
inline constexpr int32_t kWholeValue = -1;  // sub-index asking for the property's whole value

// A new text the caller frees with FreeMemory, or none (nullptr) for an empty text.
char* ReadUnitProperty(UnitId window, UnitId unit, int32_t property, int32_t subIndex);

// Replaces the property with a copy of the text; none writes the empty text.
void WriteUnitProperty(UnitId window, UnitId unit, int32_t property, int32_t subIndex, const char* text);

}  // namespace platform
