#include <algorithm>
#include <vector>

#include "platform/runtime.h"
#include "platform/win/loaded_window.h"
#include "platform/win/message_loop.h"

namespace platform::win {
namespace {

// The windows of the program that exist; the program loads one, so a list is all it takes.
std::vector<LoadedWindow*>& Registry() {
  static std::vector<LoadedWindow*> windows;
  return windows;
}

// The place of the combo box whose drop-down list (or a window inside it) is the target.
bool FindComboBoxOfList(const LoadedWindow& window, HWND target, size_t& found) {
  const auto units = window.ControlUnits();
  for (size_t place = 0; place < units.size(); ++place) {
    if (units[place].kind != UnitKind::ComboBox) continue;
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(window.controls[place], &info) && info.hwndList != nullptr &&
        (info.hwndList == target || IsChild(info.hwndList, target))) {
      found = place;
      return true;
    }
  }
  return false;
}

}  // namespace

bool LoadedWindow::RaiseEvent(int32_t event) const { return RaiseUnitEvent(windowId, WindowUnit().id, event); }

int ChildIdOfPlace(size_t place, size_t controlCount) {
  return 100 + 10 * static_cast<int>(controlCount - 1 - place);
}

LoadedWindow* FindLoadedWindow(UnitId windowId) {
  for (LoadedWindow* window : Registry()) {
    if (window->windowId == windowId) return window;
  }
  return nullptr;
}

LoadedWindow* LoadedWindowOf(HWND handle) {
  if (handle == nullptr) return nullptr;
  for (LoadedWindow* window : Registry()) {
    if (window->handle == handle) return window;
  }
  return nullptr;
}

LoadedWindow* LoadedWindowForKeyTarget(HWND target) {
  if (target == nullptr) return nullptr;
  if (LoadedWindow* window = LoadedWindowOf(GetAncestor(target, GA_ROOT))) return window;
  // The open list of a combo box is a window of its own on the desktop, owned by the combo box.
  return ComboBoxOfList(target).window;
}

bool AnyWindowLoaded() { return !Registry().empty(); }

ControlRef FindControl(HWND control) {
  if (control == nullptr) return {};
  LoadedWindow* window = LoadedWindowOf(GetParent(control));
  if (window == nullptr) return {};
  const int offset = GetDlgCtrlID(control) - 100;
  const size_t count = window->controls.size();
  if (offset < 0 || offset % 10 != 0 || static_cast<size_t>(offset / 10) >= count) return {};
  const size_t place = count - 1 - static_cast<size_t>(offset / 10);
  if (window->controls[place] != control) return {};
  return {window, place};
}

ControlRef ComboBoxOfList(HWND list) {
  if (list == nullptr) return {};
  for (LoadedWindow* window : Registry()) {
    size_t place = 0;
    if (FindComboBoxOfList(*window, list, place)) return {window, place};
  }
  return {};
}

ControlRef ControlHolding(const LoadedWindow& window, HWND focus) {
  HWND child = focus;
  while (child != nullptr && GetParent(child) != window.handle) {
    if ((GetWindowLongW(child, GWL_STYLE) & WS_CHILD) == 0) return {};
    child = GetParent(child);
  }
  return FindControl(child);
}

void AddLoadedWindow(LoadedWindow* window) { Registry().push_back(window); }

void RemoveLoadedWindow(LoadedWindow* window) {
  auto& windows = Registry();
  windows.erase(std::remove(windows.begin(), windows.end(), window), windows.end());
  if (windows.empty() && MessageLoopEntered()) PostQuitMessage(0);
}

void DestroyLoadedWindows() {
  while (!Registry().empty()) {
    LoadedWindow* window = Registry().back();
    HWND handle = window->handle;
    if (!IsWindow(handle) || !DestroyWindow(handle)) {
      // A window of another thread, or one already gone: forget it.
      RemoveLoadedWindow(window);
    }
  }
}

}  // namespace platform::win
