#pragma once
// What every kind of control implements, each in its own module (edit_box.cpp, combo_box.cpp,
// push_button.cpp, trans_label.cpp), and the services the window gives them.
//
// A control module keeps its per-control state with the control window itself: a standard control
// (EDIT, COMBOBOX, BUTTON) through its subclass's reference data (AttachControlState), our own
// label class through its window data; the state is freed on WM_NCDESTROY.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/window_definition.h"

namespace platform::win {

struct ControlCreation {
  UnitId window;  // the window id of the window that holds the control
  const Unit& unit;
  HWND parent;
  int childId;
  DWORD commonStyle;  // WS_CHILD, and WS_TABSTOP and WS_DISABLED from the unit's flags; never WS_VISIBLE
};

struct ControlKind {
  // Makes the control, hidden, at the unit's place, with its settings; nullptr when it cannot be made.
  HWND (*create)(const ControlCreation& creation);
  // A property as a new text (FreeMemory), or none for an empty text or a property the kind lacks.
  char* (*readProperty)(HWND control, const Unit& unit, int32_t property, int32_t subIndex);
  // Replaces a property by a copy of the text (none is the empty text); ignores what the kind lacks.
  void (*writeProperty)(HWND control, const Unit& unit, int32_t property, int32_t subIndex, const char* text);
  // A WM_COMMAND notification that the control sent to the window.
  void (*onCommand)(HWND control, const Unit& unit, UINT notification);
  // A WM_CTLCOLOR* message for the control (or for the list of a combo box): the brush to paint
  // with, having set the DC's colours, or nullptr to leave it to the system.
  HBRUSH (*onColour)(HWND control, const Unit& unit, HDC dc, UINT message);
};

extern const ControlKind kEditBoxKind;
extern const ControlKind kComboBoxKind;
extern const ControlKind kButtonKind;
extern const ControlKind kTransLabelKind;

// The label's own window class, registered when the first label is made.
void UnregisterTransLabelClass();

// The module of a kind; every kind but the window has one.
const ControlKind* KindOf(UnitKind kind);

HINSTANCE ModuleInstance();

// CreateWindowExW for a control: at the unit's left, top and width, with the given height, as the
// child with the creation's id, and the common style added to the kind's own.
HWND CreateControlWindow(const ControlCreation& creation, const wchar_t* className, const std::wstring& text,
                         DWORD style, DWORD exStyle, int height, void* createParam = nullptr);

// The whole text of a window.
std::wstring WindowText(HWND window);

// Raises one of the control's events through the window definition's bindings; true when a routine ran.
bool RaiseControlEvent(HWND control, int32_t event);

// The subclass id that every control module uses for its own subclass procedure.
inline constexpr UINT_PTR kControlSubclassId = 1;

// Gives a standard control its module's subclass procedure, with the state as its reference data; the
// procedure deletes the state on WM_NCDESTROY (see ReleaseControlState). False if it cannot be done.
template <class State>
bool AttachControlState(HWND control, SUBCLASSPROC procedure, std::unique_ptr<State> state) {
  if (!SetWindowSubclass(control, procedure, kControlSubclassId, reinterpret_cast<DWORD_PTR>(state.get()))) {
    return false;
  }
  state.release();
  return true;
}

// The state that AttachControlState attached, or nullptr.
template <class State>
State* ControlState(HWND control, SUBCLASSPROC procedure) {
  DWORD_PTR data = 0;
  if (!GetWindowSubclass(control, procedure, kControlSubclassId, &data)) return nullptr;
  return reinterpret_cast<State*>(data);
}

// For WM_NCDESTROY in a module's subclass procedure: removes the subclass and deletes the state.
template <class State>
void ReleaseControlState(HWND control, SUBCLASSPROC procedure, State* state) {
  RemoveWindowSubclass(control, procedure, kControlSubclassId);
  delete state;
}

}  // namespace platform::win
