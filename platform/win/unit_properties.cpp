// ReadUnitProperty and WriteUnitProperty: found by window id and unit id, done by the control's module.
#include "platform/unit_properties.h"

#include "platform/win/control.h"
#include "platform/win/loaded_window.h"

namespace platform {
namespace {

// The result of a lookup. All three members stay null when the window or the unit is not found, so
// callers need to test only kind before using the others.
struct Target {
  HWND handle = nullptr;
  const Unit* unit = nullptr;
  const win::ControlKind* kind = nullptr;
};

// The place found for the unit id indexes both ControlUnits() and controls, so those two must keep
// the same order. The result points to the unit rather than copying it.
Target FindTarget(UnitId windowId, UnitId unitId) {
  const win::LoadedWindow* window = win::FindLoadedWindow(windowId);
  if (window == nullptr) return {};
  const auto found = window->placeOfUnit.find(unitId);
  if (found == window->placeOfUnit.end()) return {};
  const Unit& unit = window->ControlUnits()[found->second];
  return {window->controls[found->second], &unit, win::KindOf(unit.kind)};
}

}  // namespace

char* ReadUnitProperty(UnitId window, UnitId unit, int32_t property, int32_t subIndex) {
  const Target target = FindTarget(window, unit);
  // A missing control and a kind without a reader both give nullptr; the caller cannot tell them
  // apart.
  if (target.kind == nullptr || target.kind->readProperty == nullptr) return nullptr;
  return target.kind->readProperty(target.handle, *target.unit, property, subIndex);
}

void WriteUnitProperty(UnitId window, UnitId unit, int32_t property, int32_t subIndex, const char* text) {
  const Target target = FindTarget(window, unit);
  if (target.kind == nullptr || target.kind->writeProperty == nullptr) return;
  target.kind->writeProperty(target.handle, *target.unit, property, subIndex, text);
}

}  // namespace platform
