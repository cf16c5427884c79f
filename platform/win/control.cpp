/*
 * Links unit kinds to their control modules and gives those modules shared window helpers. An
 * event travels from the control's handle through FindControl to its window and unit ids, which
 * RaiseUnitEvent looks up in the bindings.
 */
#include "platform/win/control.h"

#include "platform/runtime.h"
#include "platform/win/loaded_window.h"

namespace platform::win {

const ControlKind* KindOf(UnitKind kind) {
  switch (kind) {
    case UnitKind::EditBox: return &kEditBoxKind;
    case UnitKind::ComboBox: return &kComboBoxKind;
    case UnitKind::Button: return &kButtonKind;
    case UnitKind::TransLabel: return &kTransLabelKind;
    case UnitKind::Window: break;
  }
  return nullptr;
}

HINSTANCE ModuleInstance() { return GetModuleHandleW(nullptr); }

HWND CreateControlWindow(const ControlCreation& creation, const wchar_t* className, const std::wstring& text,
                         DWORD style, DWORD exStyle, int height, void* createParam) {
  const Unit& unit = creation.unit;
  // For a child window the menu parameter carries the child id.
  return CreateWindowExW(exStyle, className, text.c_str(), creation.commonStyle | style, unit.left, unit.top,
                         unit.width, height, creation.parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(creation.childId)), ModuleInstance(),
                         createParam);
}

std::wstring WindowText(HWND window) {
  // One extra place for the terminating zero: "12.5" needs five, and the copied count of four then
  // trims it off.
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

bool RaiseControlEvent(HWND control, int32_t event) {
  // A handle that FindControl does not know raises nothing and yields false.
  const ControlRef found = FindControl(control);
  return found && RaiseUnitEvent(found.window->windowId, found.unit().id, event);
}

}  // namespace platform::win
