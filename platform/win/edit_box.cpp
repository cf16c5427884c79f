// EditBox: a standard EDIT control, subclassed; the input boxes and the read-only result boxes.
#include <memory>

#include "platform/memory.h"
#include "platform/unit_properties.h"
#include "platform/win/control.h"
#include "platform/win/control_font.h"
#include "platform/win/text_encoding.h"

namespace platform::win {
namespace {

// What an edit box owns for its whole life.
struct EditBoxState {
  HFONT font = nullptr;
  ~EditBoxState() {
    if (font != nullptr) DeleteObject(font);
  }
};

LRESULT CALLBACK EditBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* state = reinterpret_cast<EditBoxState*>(data);
  switch (message) {
    case WM_NCDESTROY: ReleaseControlState(edit, EditBoxProc, state); break;
    default: break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

DWORD EditBoxStyle(const EditBoxSettings& settings) {
  DWORD style = WS_CLIPSIBLINGS | ES_LEFT;
  if (settings.multiLine) {
    style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  } else {
    style |= ES_AUTOHSCROLL;
  }
  if (settings.inputMode == kInputModeReadOnly) style |= ES_READONLY;
  return style;
}

HWND CreateEditBox(const ControlCreation& creation) {
  const EditBoxSettings& settings = *creation.unit.editBox;
  HWND edit = CreateControlWindow(creation, L"EDIT", WideFromGbk(settings.text), EditBoxStyle(settings), 0,
                                  creation.unit.height);
  if (edit == nullptr) return nullptr;
  auto state = std::make_unique<EditBoxState>();
  state->font = CreateControlFont(settings.font);
  HFONT font = state->font;
  if (!AttachControlState(edit, EditBoxProc, std::move(state))) {
    DestroyWindow(edit);
    return nullptr;
  }
  if (font != nullptr) SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SendMessageW(edit, EM_SETSEL, settings.selectionStart, settings.selectionStart + settings.selectionLength);
  if (settings.border == 1) {
    // The sunken edge lies inside the box's rectangle; its outer size stays.
    SetWindowLongW(edit, GWL_EXSTYLE, GetWindowLongW(edit, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return edit;
}

char* ReadEditBox(HWND edit, const Unit&, int32_t property, int32_t) {
  if (property != kPropertyContent) return nullptr;
  return NewGbkText(WindowText(edit));
}

void WriteEditBox(HWND edit, const Unit&, int32_t property, int32_t, const char* text) {
  if (property != kPropertyContent) return;
  SetWindowTextW(edit, WideFromGbk(text != nullptr ? text : "").c_str());
}

}  // namespace

const ControlKind kEditBoxKind{CreateEditBox, ReadEditBox, WriteEditBox, nullptr, nullptr};

}  // namespace platform::win
