// ComboBox: a standard COMBOBOX control, subclassed; the bore lists.
//
// Events: 0 when the user commits a choice, 2 when the list is about to open, 3 when it has closed,
// -7 and -8 when the box got and lost the focus; 1 when the text of an edit field changed and 4 when
// a row of a simple list was double-clicked (the bore lists have neither). A choice is committed when
// a row is taken from the open list (a click on it, Enter: CBN_SELENDOK), when the selection changes
// in the closed box (the arrow keys, Home, End, a typed character), and when the list closes on
// another item than it opened with although no row was taken (F4, Alt+Down or a click elsewhere after
// the keys, or in Wine the pointer, moved the highlight): the box then holds that item. Moving the
// highlight inside the open list commits nothing yet.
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

constexpr int32_t kEventEditChanged = 1;  // a list with an edit field only
constexpr int32_t kEventListOpening = 2;
constexpr int32_t kEventListClosed = 3;
constexpr int32_t kEventRowDoubleClicked = 4;  // a simple list only

constexpr LRESULT kNoIndex = -2;  // below every index the box reports, CB_ERR included

struct ComboBoxState {
  HFONT font = nullptr;
  HBRUSH background = nullptr;
  COLORREF textColour = 0;
  COLORREF backColour = 0;
  // The selection when the list opened, and whether a row was taken from it since.
  LRESULT openedWith = kNoIndex;
  bool taken = false;
  // The index of the last commit: the box's CBN_SELCHANGE that follows a CBN_SELENDOK for the same
  // change is not a second commit.
  LRESULT committed = kNoIndex;

  ~ComboBoxState() {
    if (font != nullptr) DeleteObject(font);
    if (background != nullptr) DeleteObject(background);
  }
};

LRESULT CALLBACK ComboBoxProc(HWND combo, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* state = reinterpret_cast<ComboBoxState*>(data);
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // After the box's own focus handling (which closes an open list when the focus leaves).
      const LRESULT result = DefSubclassProc(combo, message, wParam, lParam);
      RaiseControlEvent(combo, message == WM_SETFOCUS ? kEventGotFocus : kEventLostFocus);
      return result;
    }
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

bool IsDropDown(const ComboBoxSettings& settings) { return settings.type != kComboSimple; }

int ComboBoxHeight(const Unit& unit) {
  return IsDropDown(*unit.comboBox) && unit.height < kDropDownHeight ? kDropDownHeight : unit.height;
}

HWND ListOf(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

int HeightOf(HWND window, bool client) {
  RECT rect{};
  if (client) {
    GetClientRect(window, &rect);
  } else {
    GetWindowRect(window, &rect);
  }
  return rect.bottom - rect.top;
}

// The rows of the open list: the platform's row height for the font and the row spacing. The closed
// box (index -1) keeps its height.
void SetRowHeight(HWND combo, const ComboBoxSettings& settings) {
  const LRESULT platformHeight = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
  if (platformHeight == CB_ERR) return;
  const WPARAM height = static_cast<WPARAM>(platformHeight + settings.rowSpacing);
  SendMessageW(combo, CB_SETITEMHEIGHT, 0, static_cast<LPARAM>(height));
  // Wine's combo box passes the height on to its list only when it draws the items itself; the list
  // takes it directly, as Windows' own combo box does for it.
  if (SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0) != static_cast<LRESULT>(height)) {
    if (HWND list = ListOf(combo)) SendMessageW(list, LB_SETITEMHEIGHT, 0, static_cast<LPARAM>(height));
  }
}

// Common Controls 6 sizes the open list by a number of rows (30 unless told), not by the height the
// box was made with: it is told the whole rows that fit below the closed box within that height.
void FitOpenListToHeight(HWND combo, int height) {
  HWND list = ListOf(combo);
  const LRESULT row = SendMessageW(combo, CB_GETITEMHEIGHT, 0, 0);
  if (list == nullptr || row <= 0) return;
  const int listFrame = HeightOf(list, false) - HeightOf(list, true);
  const int room = height - HeightOf(combo, false) - listFrame;
  SendMessageW(combo, CB_SETMINVISIBLE, static_cast<WPARAM>(std::max(1, room / static_cast<int>(row))), 0);
}

void AddItems(HWND combo, const ComboBoxSettings& settings) {
  for (size_t i = 0; i < settings.items.size(); ++i) {
    const LRESULT row = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(WideFromGbk(settings.items[i]).c_str()));
    if (row >= 0 && i < settings.itemData.size()) {
      SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(settings.itemData[i]));
    }
  }
}

// CB_SETCURSEL raises no notification, so the start selection is no event.
void SelectCurrentIndex(HWND combo, const ComboBoxSettings& settings) {
  const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(std::clamp(settings.currentIndex, -1, count - 1)), 0);
}

HWND CreateComboBox(const ControlCreation& creation) {
  const ComboBoxSettings& settings = *creation.unit.comboBox;
  const int height = ComboBoxHeight(creation.unit);
  HWND combo = CreateControlWindow(creation, L"COMBOBOX", L"", ComboBoxStyle(settings), 0, height);
  if (combo == nullptr) return nullptr;
  auto state = std::make_unique<ComboBoxState>();
  state->font = CreateControlFont(settings.font);
  state->textColour = static_cast<COLORREF>(settings.textColour);
  state->backColour = static_cast<COLORREF>(settings.backColour);
  state->background = CreateSolidBrush(state->backColour);
  HFONT font = state->font;
  if (state->background == nullptr || !AttachControlState(combo, ComboBoxProc, std::move(state))) {
    DestroyWindow(combo);
    return nullptr;
  }
  if (font != nullptr) SendMessageW(combo, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SetRowHeight(combo, settings);
  SendMessageW(combo, CB_LIMITTEXT, static_cast<WPARAM>(settings.maxTextLength), 0);
  AddItems(combo, settings);
  SelectCurrentIndex(combo, settings);
  if (settings.type != kComboDropDownList) {
    SetWindowTextW(combo, WideFromGbk(settings.contentText).c_str());
    const int start = settings.selectionStart;
    SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(start, start + settings.selectionLength));
  }
  if (IsDropDown(settings)) FitOpenListToHeight(combo, height);
  return combo;
}

// Property 9, the content: for a drop-down list the text of the selected item, never its item data;
// a box with an edit field holds the field's text.
char* ReadComboBox(HWND combo, const Unit& unit, int32_t property, int32_t) {
  if (property != kPropertyListContent) return nullptr;
  if (unit.comboBox->type != kComboDropDownList) return NewGbkText(WindowText(combo));
  const LRESULT selected = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (selected < 0) return nullptr;
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length <= 0) return nullptr;
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT got = SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return NewGbkText(text);
}

// The routine bound to an event may close the window: nothing of the box is used after a raise.
void Commit(HWND combo, ComboBoxState& state, LRESULT selection) {
  state.committed = selection;
  RaiseControlEvent(combo, kEventMain);
}

void OnComboBoxCommand(HWND combo, const Unit&, UINT notification) {
  ComboBoxState* state = ControlState<ComboBoxState>(combo, ComboBoxProc);
  if (state == nullptr) return;
  const LRESULT selection = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  const bool open = SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
  switch (notification) {
    case CBN_DROPDOWN:
      state->openedWith = selection;
      state->taken = false;
      state->committed = kNoIndex;
      RaiseControlEvent(combo, kEventListOpening);
      break;
    case CBN_SELENDOK:
      if (open) state->taken = true;
      Commit(combo, *state, selection);
      break;
    case CBN_SELCHANGE:
      if (open) break;  // the highlight moves in the open list
      if (selection == state->committed) {
        state->committed = kNoIndex;  // the change that CBN_SELENDOK committed
        break;
      }
      Commit(combo, *state, selection);
      break;
    case CBN_CLOSEUP:
      if (!state->taken && selection != state->openedWith) {
        Commit(combo, *state, selection);
        if (!IsWindow(combo)) return;
      }
      RaiseControlEvent(combo, kEventListClosed);
      break;
    case CBN_EDITCHANGE:
      RaiseControlEvent(combo, kEventEditChanged);
      break;
    case CBN_DBLCLK:
      RaiseControlEvent(combo, kEventRowDoubleClicked);
      break;
    default:
      break;
  }
}

// The box and its open list paint the text colour on the background colour.
HBRUSH OnComboBoxColour(HWND combo, const Unit&, HDC dc, UINT) {
  const ComboBoxState* state = ControlState<ComboBoxState>(combo, ComboBoxProc);
  if (state == nullptr) return nullptr;
  SetTextColor(dc, state->textColour);
  SetBkColor(dc, state->backColour);
  return state->background;
}

}  // namespace

const ControlKind kComboBoxKind{CreateComboBox, ReadComboBox, nullptr, OnComboBoxCommand, OnComboBoxColour};

}  // namespace platform::win
