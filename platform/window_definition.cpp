/*
 * Checks a definition before it is used and works out the tab order of a window's controls. The
 * check goes from the format to each window, its units and then its event bindings, and stops at
 * the first fault, so the order of the tests decides which fault is reported. Earlier tests also
 * make later ones possible: a settings pointer is known to be present before it is read.
 */
#include "platform/window_definition.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace platform {
namespace {

// Only a null pointer counts as missing; an empty string passes.
bool HasText(const char* text) { return text != nullptr; }

// The terminator must lie inside the array, or reading the name as a C string would run past its
// end.
bool FontIsReadable(const StoredFont& font) {
  return std::memchr(font.faceName, '\0', sizeof font.faceName) != nullptr;
}

// The settings pointer that belongs to the kind is given and every other one is empty.
bool SettingsMatchKind(const Unit& unit) {
  // Each comparison adds 0 or 1. A Button unit with both button and editBox set gives 2 and is
  // refused, although its own settings are present.
  const int given = (unit.window != nullptr) + (unit.editBox != nullptr) + (unit.comboBox != nullptr) +
                    (unit.button != nullptr) + (unit.transLabel != nullptr);
  if (given != 1) return false;
  switch (unit.kind) {
    case UnitKind::Window: return unit.window != nullptr;
    case UnitKind::EditBox: return unit.editBox != nullptr;
    case UnitKind::ComboBox: return unit.comboBox != nullptr;
    case UnitKind::Button: return unit.button != nullptr;
    case UnitKind::TransLabel: return unit.transLabel != nullptr;
  }
  return false;
}

// An enum variable can hold a number that has no enumerator. CheckUnit refuses such a value here,
// before anything is chosen by kind.
bool IsKnownKind(UnitKind kind) {
  switch (kind) {
    case UnitKind::Window:
    case UnitKind::EditBox:
    case UnitKind::ComboBox:
    case UnitKind::Button:
    case UnitKind::TransLabel: return true;
  }
  return false;
}

DefinitionFault CheckWindowSettings(const WindowSettings& s) {
  if (!HasText(s.className) || !HasText(s.title) || !HasText(s.helpFile)) return DefinitionFault::MissingText;
  // Only the frame, the start positions and the default class that this platform makes.
  if (s.border != kBorderFixedWithTitle) return DefinitionFault::UnsupportedSetting;
  if (s.startPosition != kStartAtStoredPlace && s.startPosition != kStartCentred) {
    return DefinitionFault::UnsupportedSetting;
  }
  // The null test above must come first, since this reads the first character. A class name has to
  // be given, but empty.
  if (s.className[0] != '\0') return DefinitionFault::UnsupportedSetting;
  return DefinitionFault::None;
}

DefinitionFault CheckEditBoxSettings(const EditBoxSettings& s) {
  if (!HasText(s.text)) return DefinitionFault::MissingText;
  if (!FontIsReadable(s.font)) return DefinitionFault::BadFont;
  return DefinitionFault::None;
}

DefinitionFault CheckComboBoxSettings(const ComboBoxSettings& s) {
  if (!HasText(s.contentText) || !HasText(s.dataSource) || !HasText(s.dataColumn)) {
    return DefinitionFault::MissingText;
  }
  for (const char* item : s.items) {
    if (!HasText(item)) return DefinitionFault::MissingText;
  }
  if (!FontIsReadable(s.font)) return DefinitionFault::BadFont;
  if (s.type < kComboSimple || s.type > kComboDropDownList) return DefinitionFault::UnsupportedSetting;
  return DefinitionFault::None;
}

DefinitionFault CheckButtonSettings(const ButtonSettings& s) {
  if (!HasText(s.caption)) return DefinitionFault::MissingText;
  if (!FontIsReadable(s.font)) return DefinitionFault::BadFont;
  if (s.type != 0 && s.type != 1) return DefinitionFault::UnsupportedSetting;
  return DefinitionFault::None;
}

DefinitionFault CheckTransLabelSettings(const TransLabelSettings& s) {
  if (!HasText(s.caption)) return DefinitionFault::MissingText;
  if (!FontIsReadable(s.font)) return DefinitionFault::BadFont;
  return DefinitionFault::None;
}

// Follows the pointer for the kind without testing it, so SettingsMatchKind must have passed
// first.
DefinitionFault CheckKindSettings(const Unit& unit) {
  switch (unit.kind) {
    case UnitKind::Window: return CheckWindowSettings(*unit.window);
    case UnitKind::EditBox: return CheckEditBoxSettings(*unit.editBox);
    case UnitKind::ComboBox: return CheckComboBoxSettings(*unit.comboBox);
    case UnitKind::Button: return CheckButtonSettings(*unit.button);
    case UnitKind::TransLabel: return CheckTransLabelSettings(*unit.transLabel);
  }
  return DefinitionFault::UnknownKind;
}

DefinitionFault CheckUnit(const Unit& unit, bool first, UnitId windowUnit) {
  if (!IsKnownKind(unit.kind)) return DefinitionFault::UnknownKind;
  if (first && unit.kind != UnitKind::Window) return DefinitionFault::FirstUnitNotWindow;
  if (!first && unit.kind == UnitKind::Window) return DefinitionFault::SecondWindowUnit;
  if (!SettingsMatchKind(unit)) return DefinitionFault::SettingsDoNotMatchKind;
  if (unit.id == 0) return DefinitionFault::MissingUnitId;
  // With a window unit of id 10, the first unit needs parent 0 and each later one parent 10; a
  // control inside another control is refused.
  if (unit.parent != (first ? 0 : windowUnit)) return DefinitionFault::BadParent;
  if (!HasText(unit.name) || !HasText(unit.tag)) return DefinitionFault::MissingText;
  if (unit.width < 0 || unit.height < 0) return DefinitionFault::BadSize;
  return CheckKindSettings(unit);
}

// One event of one unit, the pair that may be bound only once.
struct BindingKey {
  UnitId unit;
  int32_t event;
  bool operator==(const BindingKey&) const = default;
};

struct BindingKeyHash {
  size_t operator()(const BindingKey& key) const {
    // Puts the unit above the event's 32 bits. The cast keeps a negative event from spreading its
    // sign bits over the unit: unit 1 with event -7 gives 0x1FFFFFFF9.
    return std::hash<uint64_t>()((uint64_t{key.unit} << 32) | static_cast<uint32_t>(key.event));
  }
};

DefinitionFault CheckWindow(const WindowDefinition& window, const std::unordered_set<std::string_view>& routineNames) {
  if (window.windowId == 0) return DefinitionFault::MissingWindowId;
  if (window.units.empty()) return DefinitionFault::NoUnits;
  // Calling front() needs at least one unit, which the test before it ensures. If this first unit
  // is not a window, CheckUnit reports that on the first pass.
  const UnitId windowUnit = window.units.front().id;
  std::unordered_set<UnitId> unitIds;
  for (size_t i = 0; i < window.units.size(); ++i) {
    const Unit& unit = window.units[i];
    if (const DefinitionFault fault = CheckUnit(unit, i == 0, windowUnit); fault != DefinitionFault::None) {
      return fault;
    }
    // The window's own id goes into the set too, so no control can reuse it and a binding may name
    // the window itself.
    if (!unitIds.insert(unit.id).second) return DefinitionFault::DuplicateUnitId;
  }
  std::unordered_set<BindingKey, BindingKeyHash> bound;
  for (const EventBinding& binding : window.bindings) {
    if (unitIds.count(binding.unit) == 0) return DefinitionFault::BindingToUnknownUnit;
    if (binding.routine == nullptr || routineNames.count(binding.routine) == 0) {
      return DefinitionFault::BindingToUnknownRoutine;
    }
    if (!bound.insert({binding.unit, binding.event}).second) return DefinitionFault::DuplicateBinding;
  }
  return DefinitionFault::None;
}

}  // namespace

DefinitionFault CheckDefinition(const Definition& definition, std::span<const NamedRoutine> routines) {
  if (definition.format != kDefinitionFormat) return DefinitionFault::BadFormat;
  // The set holds views, so names are compared by their characters and the caller's strings must
  // outlive the check.
  std::unordered_set<std::string_view> routineNames;
  for (const NamedRoutine& routine : routines) {
    // An entry without a function is left out, so a binding to its name is reported as an unknown
    // routine.
    if (routine.name != nullptr && routine.routine != nullptr) routineNames.insert(routine.name);
  }
  std::unordered_set<UnitId> windowIds;
  for (const WindowDefinition& window : definition.windows) {
    if (const DefinitionFault fault = CheckWindow(window, routineNames); fault != DefinitionFault::None) {
      return fault;
    }
    if (!windowIds.insert(window.windowId).second) return DefinitionFault::DuplicateWindowId;
  }
  return DefinitionFault::None;
}

// Gives places in controls, not unit ids; controls without a tab stop are left out.
std::vector<size_t> TabRingOrder(std::span<const Unit> controls) {
  std::vector<size_t> ring;
  for (size_t place = 0; place < controls.size(); ++place) {
    if (controls[place].tabStop) ring.push_back(place);
  }
  // Lower tabIndex first, and among equals the later place first: tab stops with indexes 1, 0, 1
  // at places 0, 1, 2 give the ring 1, 2, 0. Places are distinct, so there are no ties for
  // std::sort to order arbitrarily.
  std::sort(ring.begin(), ring.end(), [&](size_t a, size_t b) {
    if (controls[a].tabIndex != controls[b].tabIndex) return controls[a].tabIndex < controls[b].tabIndex;
    return a > b;
  });
  return ring;
}

}  // namespace platform
