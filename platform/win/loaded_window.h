#pragma once
// A window of the program made from its definition: its state, attached to the window itself, and
// the few lookups that the message loop, the controls and the unit properties need.
#include <windows.h>

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/window_definition.h"

namespace platform::win {

struct LoadedWindow {
  UnitId windowId = 0;
  const WindowDefinition* definition = nullptr;
  HWND handle = nullptr;
  // The control windows by place: place i holds the definition's unit i + 1.
  std::vector<HWND> controls;
  std::unordered_map<UnitId, size_t> placeOfUnit;
  // The places of the tab ring, in ring order, from the definition.
  std::vector<size_t> tabRing;
  // The control that had the focus when the window was last deactivated.
  HWND rememberedFocus = nullptr;
  bool activatedBefore = false;
  HFONT font = nullptr;  // the window's own font (the stock GUI font, not ours to delete)
  HICON bigIcon = nullptr;
  HICON smallIcon = nullptr;
  // What the window last reported of its position and size, so that events 3 and 4 mean a change.
  POINT position{};
  WPARAM sizeType = 0;
  LPARAM clientSize = 0;

  const Unit& WindowUnit() const { return definition->units.front(); }
  const WindowSettings& Settings() const { return *WindowUnit().window; }
  std::span<const Unit> ControlUnits() const { return definition->units.subspan(1); }
  // Raises one of the window's own events.
  bool RaiseEvent(int32_t event) const;
};

// The child id of the control at a place: the first made (the last place) gets 100, then steps of 10.
int ChildIdOfPlace(size_t place, size_t controlCount);

// The window of the program with that window id, or nullptr.
LoadedWindow* FindLoadedWindow(UnitId windowId);
// The program's window with that handle, or nullptr.
LoadedWindow* LoadedWindowOf(HWND handle);
// The program's window that a key sent to this window belongs to: the top-level window that holds
// it, or, for the list of an open combo box (a child of the desktop), the window of that combo box.
LoadedWindow* LoadedWindowForKeyTarget(HWND target);
bool AnyWindowLoaded();

// The control window and unit a handle stands for, when it is a control of one of the program's windows.
struct ControlRef {
  LoadedWindow* window = nullptr;
  size_t place = 0;
  explicit operator bool() const { return window != nullptr; }
  const Unit& unit() const { return window->ControlUnits()[place]; }
  HWND handle() const { return window->controls[place]; }
};
ControlRef FindControl(HWND control);
// The combo box whose drop-down list this is.
ControlRef ComboBoxOfList(HWND list);
// The control that is the focus or holds it (for a control made of several windows), in that window.
ControlRef ControlHolding(const LoadedWindow& window, HWND focus);

// The registry of loaded windows. When the last one goes after the message loop was entered, the quit
// request with code 0 is posted.
void AddLoadedWindow(LoadedWindow* window);
void RemoveLoadedWindow(LoadedWindow* window);
// Destroys every window still loaded, quietly (the end sequence has stopped all events by then).
void DestroyLoadedWindows();

}  // namespace platform::win
