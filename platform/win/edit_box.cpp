// EditBox: a standard EDIT control, subclassed; the input boxes and the read-only result boxes.
//
// The subclass adds what the EDIT class does not do by itself: the colours, the events, the text
// line of a single-line box centred in the box (the strips above and below it belong to the
// non-client area, painted in the background colour), and, for the decimal-number input boxes,
// the filter of typed characters and the rewrite of the text when the box loses the focus.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "platform/number_box_rewrite.h"
#include "platform/unit_properties.h"
#include "platform/win/control.h"
#include "platform/win/control_font.h"
#include "platform/win/text_encoding.h"

namespace platform::win {
namespace {

// What an edit box owns and knows for its whole life.
struct EditBoxState {
  HFONT font = nullptr;
  HBRUSH background = nullptr;
  COLORREF textColour = 0;
  COLORREF backColour = 0;
  bool numberInput = false;  // filters typed characters and rewrites its text on focus loss
  bool singleLine = false;
  int lineHeight = 0;  // of a single-line box, once measured; 0: no strips
  // The strips above and below the text line, as the last WM_NCCALCSIZE laid them out.
  int topStrip = 0;
  int bottomStrip = 0;
  // Every change of the text raises the text-changed event exactly once: what the EDIT class
  // notifies while a message to the box is handled (once, twice or, for WM_SETTEXT on a multi-line
  // box, not at all) is gathered, and raised when the outermost message returns.
  int depth = 0;  // messages to the box being handled, nested
  bool changed = false;
  // Destroyed while a message was being handled: freed when the outermost one returns.
  bool destroyed = false;

  ~EditBoxState() {
    if (font != nullptr) DeleteObject(font);
    if (background != nullptr) DeleteObject(background);
  }
};

LRESULT CALLBACK EditBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data);

EditBoxState* StateOf(HWND edit) { return ControlState<EditBoxState>(edit, EditBoxProc); }

COLORREF ColourOf(Colour colour) {
  return colour == kSystemButtonFace ? GetSysColor(COLOR_BTNFACE) : static_cast<COLORREF>(colour);
}

// The full height of a line of text in the font, internal leading included.
int LineHeight(HWND edit, HFONT font) {
  HDC dc = GetDC(edit);
  if (dc == nullptr) return 0;
  HGDIOBJ old = SelectObject(dc, font != nullptr ? static_cast<HGDIOBJ>(font) : GetStockObject(SYSTEM_FONT));
  TEXTMETRICW metrics{};
  const BOOL measured = GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  return measured ? metrics.tmHeight : 0;
}

// --- The single text line, centred in the space inside the border.

// Shrinks the client area that the default gave (the space inside the border) to one line: half the
// spare height, rounded down, above it, the rest below.
void LayOutTextLine(EditBoxState& state, RECT& client) {
  state.topStrip = state.bottomStrip = 0;
  const int spare = (client.bottom - client.top) - state.lineHeight;
  if (!state.singleLine || state.lineHeight <= 0 || spare <= 0) return;
  state.topStrip = spare / 2;
  state.bottomStrip = spare - state.topStrip;
  client.top += state.topStrip;
  client.bottom -= state.bottomStrip;
}

LRESULT OnNcCalcSize(HWND edit, EditBoxState& state, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefSubclassProc(edit, WM_NCCALCSIZE, wParam, lParam);
  RECT& client = wParam ? reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : *reinterpret_cast<RECT*>(lParam);
  LayOutTextLine(state, client);
  return result;
}

// The strips in window coordinates.
void StripRects(HWND edit, const EditBoxState& state, RECT& top, RECT& bottom) {
  RECT window;
  GetWindowRect(edit, &window);
  RECT client;
  GetClientRect(edit, &client);
  MapWindowPoints(edit, nullptr, reinterpret_cast<POINT*>(&client), 2);
  OffsetRect(&client, -window.left, -window.top);
  top = {client.left, client.top - state.topStrip, client.right, client.top};
  bottom = {client.left, client.bottom, client.right, client.bottom + state.bottomStrip};
}

// Paints the strips into a DC whose origin is the window's top-left corner.
void PaintStrips(HWND edit, const EditBoxState& state, HDC dc) {
  if (state.topStrip == 0 && state.bottomStrip == 0) return;
  RECT top, bottom;
  StripRects(edit, state, top, bottom);
  FillRect(dc, &top, state.background);
  FillRect(dc, &bottom, state.background);
}

void OnNcPaint(HWND edit, const EditBoxState& state, WPARAM wParam) {
  DefSubclassProc(edit, WM_NCPAINT, wParam, 0);
  if (HDC dc = GetWindowDC(edit)) {
    PaintStrips(edit, state, dc);
    ReleaseDC(edit, dc);
  }
}

// A point in a strip is on the border: it places no caret.
LRESULT OnNcHitTest(HWND edit, const EditBoxState& state, LPARAM lParam) {
  const LRESULT hit = DefSubclassProc(edit, WM_NCHITTEST, 0, lParam);
  if (state.topStrip == 0 && state.bottomStrip == 0) return hit;
  RECT window;
  GetWindowRect(edit, &window);
  const POINT point{static_cast<short>(LOWORD(lParam)) - window.left, static_cast<short>(HIWORD(lParam)) - window.top};
  RECT top, bottom;
  StripRects(edit, state, top, bottom);
  return PtInRect(&top, point) || PtInRect(&bottom, point) ? HTBORDER : hit;
}

// --- Text and focus.

// Raises the text-changed event now for a change gathered so far. A bound routine may destroy the box.
void RaiseChange(HWND edit, EditBoxState& state) {
  if (!state.changed) return;
  state.changed = false;
  RaiseControlEvent(edit, kEventMain);
}

// The rewrite on focus loss: the box shows the number its text begins with, unless it shows exactly
// that already. The caret keeps its place where the new text still reaches it.
void RewriteNumber(HWND edit, EditBoxState& state) {
  const std::optional<std::string> rewritten = RewrittenNumberText(GbkFromWide(WindowText(edit)));
  if (!rewritten) return;
  DWORD start = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WideFromGbk(*rewritten).c_str()));
  RaiseChange(edit, state);
  if (state.destroyed) return;
  const DWORD caret = std::min<DWORD>(start, static_cast<DWORD>(rewritten->size()));  // one character per byte
  SendMessageW(edit, EM_SETSEL, caret, caret);
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
}

LRESULT OnKillFocus(HWND edit, EditBoxState& state, WPARAM wParam) {
  const LRESULT result = DefSubclassProc(edit, WM_KILLFOCUS, wParam, 0);
  if (state.numberInput) RewriteNumber(edit, state);
  if (!state.destroyed) RaiseControlEvent(edit, kEventLostFocus);
  return result;
}

LRESULT OnSetFocus(HWND edit, WPARAM wParam) {
  const LRESULT result = DefSubclassProc(edit, WM_SETFOCUS, wParam, 0);
  RaiseControlEvent(edit, kEventGotFocus);
  return result;
}

LRESULT HandleMessage(HWND edit, EditBoxState& state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR:
    case WM_IME_CHAR:
      // A character the box does not take is dropped without a sound; pasted text is not typed.
      if (state.numberInput && !NumberBoxAccepts(static_cast<uint32_t>(wParam))) return 0;
      break;
    case WM_SETTEXT: {
      // A write is a change even where the class does not notify it.
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      if (result) state.changed = true;
      return result;
    }
    case WM_KILLFOCUS: return OnKillFocus(edit, state, wParam);
    case WM_SETFOCUS: return OnSetFocus(edit, wParam);
    case WM_NCCALCSIZE: return OnNcCalcSize(edit, state, wParam, lParam);
    case WM_NCPAINT: OnNcPaint(edit, state, wParam); return 0;
    case WM_NCHITTEST: return OnNcHitTest(edit, state, lParam);
    case WM_PRINT: {
      // The default printing leaves the DC clipped to the client area.
      HDC dc = reinterpret_cast<HDC>(wParam);
      const int saved = SaveDC(dc);
      const LRESULT result = DefSubclassProc(edit, message, wParam, lParam);
      RestoreDC(dc, saved);
      if (lParam & PRF_NONCLIENT) PaintStrips(edit, state, dc);
      return result;
    }
    default: break;
  }
  return DefSubclassProc(edit, message, wParam, lParam);
}

LRESULT CALLBACK EditBoxProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* state = reinterpret_cast<EditBoxState*>(data);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(edit, EditBoxProc, kControlSubclassId);
    state->destroyed = true;
  }
  ++state->depth;
  const LRESULT result = HandleMessage(edit, *state, message, wParam, lParam);
  if (--state->depth > 0) return result;
  if (state->destroyed) {
    delete state;
  } else {
    RaiseChange(edit, *state);  // the last use of the state: the routine may destroy the box
  }
  return result;
}

// --- The kind's interface.

DWORD EditBoxStyle(const EditBoxSettings& settings) {
  DWORD style = WS_CLIPSIBLINGS | ES_LEFT;
  if (settings.multiLine) {
    style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
  } else {
    style |= ES_AUTOHSCROLL;
  }
  if (settings.inputMode == kInputModeReadOnly) style |= ES_READONLY;
  if (!settings.hideSelection) style |= ES_NOHIDESEL;
  return style;
}

std::unique_ptr<EditBoxState> NewState(const EditBoxSettings& settings) {
  auto state = std::make_unique<EditBoxState>();
  state->font = CreateControlFont(settings.font);
  state->textColour = ColourOf(settings.textColour);
  state->backColour = ColourOf(settings.backColour);
  state->background = CreateSolidBrush(state->backColour);
  state->numberInput = settings.inputMode == kInputModeDecimal;
  state->singleLine = !settings.multiLine;
  return state;
}

HWND CreateEditBox(const ControlCreation& creation) {
  const Unit& unit = creation.unit;
  const EditBoxSettings& settings = *unit.editBox;
  HWND edit = CreateControlWindow(creation, L"EDIT", WideFromGbk(settings.text), EditBoxStyle(settings), 0, unit.height);
  if (edit == nullptr) return nullptr;
  std::unique_ptr<EditBoxState> owned = NewState(settings);
  EditBoxState* state = owned.get();
  if (state->background == nullptr || !AttachControlState(edit, EditBoxProc, std::move(owned))) {
    DestroyWindow(edit);
    return nullptr;
  }

  // A single line needs its full height inside the sunken edge; a lower box grows to it.
  const int lineHeight = LineHeight(edit, state->font);
  if (state->singleLine) {
    state->lineHeight = lineHeight;
    const int needed = lineHeight + 2 * GetSystemMetrics(SM_CYEDGE);
    if (unit.height < needed) {
      SetWindowPos(edit, nullptr, 0, 0, unit.width, needed, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (state->font != nullptr) SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), TRUE);
  SendMessageW(edit, EM_SETLIMITTEXT, static_cast<WPARAM>(std::max(settings.maxLength, 0)), 0);  // 0: the largest
  SendMessageW(edit, EM_SETSEL, settings.selectionStart, settings.selectionStart + settings.selectionLength);
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  if (settings.border == 1) {
    // The sunken edge lies inside the box's rectangle; its outer size stays.
    SetWindowLongPtrW(edit, GWL_EXSTYLE, GetWindowLongPtrW(edit, GWL_EXSTYLE) | WS_EX_CLIENTEDGE);
    SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return edit;
}

char* ReadEditBox(HWND edit, const Unit&, int32_t property, int32_t) {
  if (property != kPropertyContent) return nullptr;
  return NewGbkText(WindowText(edit));
}

// A write shows the new text from its first character, the caret before it, nothing selected.
void WriteEditBox(HWND edit, const Unit& unit, int32_t property, int32_t, const char* text) {
  if (property != kPropertyContent) return;
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WideFromGbk(text != nullptr ? text : "").c_str()));
  if (!IsWindow(edit)) return;
  SendMessageW(edit, EM_SETSEL, 0, 0);
  SendMessageW(edit, EM_SCROLLCARET, 0, 0);
  if (unit.editBox->multiLine) {
    const LRESULT first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    if (first > 0) SendMessageW(edit, EM_LINESCROLL, 0, -first);
  }
}

// Typing, pasting, cutting and undoing change the text through the EDIT class itself.
void OnEditBoxCommand(HWND edit, const Unit&, UINT notification) {
  if (notification != EN_CHANGE) return;
  EditBoxState* state = StateOf(edit);
  if (state == nullptr) return;
  state->changed = true;
  if (state->depth == 0) RaiseChange(edit, *state);
}

// Every box, the read-only ones included, paints its own colours on its own background.
HBRUSH EditBoxColour(HWND edit, const Unit&, HDC dc, UINT message) {
  if (message != WM_CTLCOLOREDIT && message != WM_CTLCOLORSTATIC) return nullptr;
  const EditBoxState* state = StateOf(edit);
  if (state == nullptr) return nullptr;
  SetTextColor(dc, state->textColour);
  SetBkColor(dc, state->backColour);
  return state->background;
}

}  // namespace

const ControlKind kEditBoxKind{CreateEditBox, ReadEditBox, WriteEditBox, OnEditBoxCommand, EditBoxColour};

}  // namespace platform::win
