// Button: a standard BUTTON control, subclassed; the two "计算" buttons.
//
// Events: 0 on a click (the standard button's BN_CLICKED: a mouse release over it after a press on it,
// or Space pressed and released while it has the focus), -7 and -8 when it got and lost the focus.
// The press takes the focus at once (the standard button does), so that the control that had it
// finishes its focus loss before the click. A push button is never made the default button: nothing
// here turns Enter into a click.
#include <memory>

#include "platform/win/control.h"
#include "platform/win/control_font.h"
#include "platform/win/text_encoding.h"

namespace platform::win {
namespace {

struct ButtonState {
  HFONT font = nullptr;
  ~ButtonState() {
    if (font != nullptr) DeleteObject(font);
  }
};

LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* state = reinterpret_cast<ButtonState*>(data);
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // After the button's own focus handling.
      const LRESULT result = DefSubclassProc(button, message, wParam, lParam);
      RaiseControlEvent(button, message == WM_SETFOCUS ? kEventGotFocus : kEventLostFocus);
      return result;
    }
    case WM_NCDESTROY: ReleaseControlState(button, ButtonProc, state); break;
    default: break;
  }
  return DefSubclassProc(button, message, wParam, lParam);
}

DWORD ButtonStyle(const ButtonSettings& settings) {
  DWORD style = WS_CLIPSIBLINGS | BS_MULTILINE | (settings.type == 1 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  static constexpr DWORD kHorizontal[] = {BS_LEFT, BS_CENTER, BS_RIGHT};
  static constexpr DWORD kVertical[] = {BS_TOP, BS_VCENTER, BS_BOTTOM};
  if (settings.horizontalAlignment >= 0 && settings.horizontalAlignment < 3) style |= kHorizontal[settings.horizontalAlignment];
  if (settings.verticalAlignment >= 0 && settings.verticalAlignment < 3) style |= kVertical[settings.verticalAlignment];
  return style;
}

HWND CreateButton(const ControlCreation& creation) {
  const ButtonSettings& settings = *creation.unit.button;
  HWND button = CreateControlWindow(creation, L"BUTTON", WideFromGbk(settings.caption), ButtonStyle(settings), 0,
                                    creation.unit.height);
  if (button == nullptr) return nullptr;
  auto state = std::make_unique<ButtonState>();
  state->font = CreateControlFont(settings.font);
  HFONT font = state->font;
  if (!AttachControlState(button, ButtonProc, std::move(state))) {
    DestroyWindow(button);
    return nullptr;
  }
  if (font != nullptr) SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return button;
}

// The click is the button's main event.
void OnButtonCommand(HWND button, const Unit&, UINT notification) {
  if (notification == BN_CLICKED) RaiseControlEvent(button, kEventMain);
}

}  // namespace

const ControlKind kButtonKind{CreateButton, nullptr, nullptr, OnButtonCommand, nullptr};

}  // namespace platform::win
