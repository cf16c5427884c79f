// ComboBox: a standard COMBOBOX control, subclassed; the bore lists.
#include <algorithm>
#include <memory>

#include "platform/memory.h"
#include "platform/unit_properties.h"
#include "platform/win/control.h"
#include "platform/win/control_font.h"
#include "platform/win/text_encoding.h"

namespace platform::win {
namespace {

// The height of a drop-down type: the closed box and the open list below it together.
constexpr int kDropDownHeight = 160;

struct ComboBoxState {
  HFONT font = nullptr;
  ~ComboBoxState() {
    if (font != nullptr) DeleteObject(font);
  }
};

LRESULT CALLBACK ComboBoxProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* state = reinterpret_cast<ComboBoxState*>(data);
  switch (message) {
    case WM_NCDESTROY: ReleaseControlState(combo, ComboBoxProc, state); break;
    default: break;
  }
  return DefSubclassProc(combo, message, wParam, lParam);
}

DWORD ComboBoxStyle(const ComboBoxSettings& settings) {
  DWORD style = WS_CLIPSIBLINGS | WS_VSCROLL | CBS_AUTOHSCROLL;
  switch (settings.type) {
    case kComboSimple: style |= CBS_SIMPLE; break;
    case kComboDropDown: style |= CBS_DROPDOWN; break;
    default: style |= CBS_DROPDOWNLIST; break;
  }
  if (settings.autoSort) style |= CBS_SORT;
  return style;
}

int ComboBoxHeight(const Unit& unit) {
  const bool dropDown = unit.comboBox->type != kComboSimple;
  return dropDown && unit.height < kDropDownHeight ? kDropDownHeight : unit.height;
}

void AddItems(HWND combo, const ComboBoxSettings& settings) {
  for (size_t i = 0; i < settings.items.size(); ++i) {
    const LRESULT row = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromGbk(settings.items[i]).c_str()));
    if (row >= 0 && i < settings.itemData.size()) {
      SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(settings.itemData[i]));
    }
  }
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(std::clamp(settings.currentIndex, -1, count - 1)), 0);
}

HWND CreateComboBox(const ControlCreation& creation) {
  const ComboBoxSettings& settings = *creation.unit.comboBox;
  HWND combo = CreateControlWindow(creation, L"COMBOBOX", L"", ComboBoxStyle(settings), 0, ComboBoxHeight(creation.unit));
  if (combo == nullptr) return nullptr;
  auto state = std::make_unique<ComboBoxState>();
  state->font = CreateControlFont(settings.font);
  HFONT font = state->font;
  if (!AttachControlState(combo, ComboBoxProc, std::move(state))) {
    DestroyWindow(combo);
    return nullptr;
  }
  if (font != nullptr) SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  AddItems(combo, settings);
  return combo;
}

// Property 9, the content: for a drop-down list the text of the selected item.
char* ReadComboBox(HWND combo, const Unit&, int32_t property, int32_t) {
  if (property != kPropertyListContent) return nullptr;
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (selected < 0) return nullptr;
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length <= 0) return nullptr;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return NewGbkText(text);
}

}  // namespace

const ControlKind kComboBoxKind{CreateComboBox, ReadComboBox, nullptr, nullptr, nullptr};

}  // namespace platform::win
