// TransLabel: a label of our own window class. It draws its caption once, in its text colour, over
// the window's background, and takes no part in keyboard or mouse handling.
#include "platform/win/trans_label.h"

#include <memory>
#include <string>

#include "platform/win/control.h"
#include "platform/win/control_font.h"
#include "platform/win/text_encoding.h"

namespace platform::win {
namespace {

constexpr wchar_t kLabelClass[] = L"FlowcalcTransLabel";
ATOM g_labelClass = 0;
LabelFontMaker g_fontMaker = nullptr;

struct LabelState {
  COLORREF textColour = 0;
  std::wstring caption;
  HFONT ownFont = nullptr;  // nullptr when it could not be made
  // What the caption is drawn in: the label's own font, or the system's default GUI font without it.
  HFONT Font() const { return ownFont != nullptr ? ownFont : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
  ~LabelState() {
    if (ownFont != nullptr) DeleteObject(ownFont);
  }
};

// Hands the new label its state in WM_NCCREATE; from then on the label owns it.
struct LabelCreation {
  std::unique_ptr<LabelState> state;
};

LabelState* StateOf(HWND label) { return reinterpret_cast<LabelState*>(GetWindowLongPtrW(label, GWLP_USERDATA)); }

// What lies beneath the label: the window paints its own background into the label's DC, in the
// colour it has at this moment.
void PaintParentBackground(HWND label, HDC dc) {
  HWND parent = GetParent(label);
  POINT origin{0, 0};
  MapWindowPoints(label, parent, &origin, 1);
  const int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  RestoreDC(dc, saved);
}

// Every painting of the label, on the screen and for WM_PRINTCLIENT: the background beneath, then the
// caption as one line from the left edge, centred vertically, in the text colour, with nothing filled
// behind the strokes, and nothing outside the box (a longer or taller line is cut).
void PaintLabel(HWND label, const LabelState& state, HDC dc) {
  RECT box;
  GetClientRect(label, &box);
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  PaintParentBackground(label, dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, state.textColour);
  SelectObject(dc, state.Font());
  DrawTextW(dc, state.caption.c_str(), static_cast<int>(state.caption.size()), &box,
            DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  RestoreDC(dc, saved);
}

bool OnNcCreate(HWND label, LPARAM lParam) {
  auto* creation = static_cast<LabelCreation*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
  if (creation == nullptr || creation->state == nullptr) return false;
  SetWindowLongPtrW(label, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->state.release()));
  return true;
}

void OnNcDestroy(HWND label) {
  delete StateOf(label);
  SetWindowLongPtrW(label, GWLP_USERDATA, 0);
}

// Composed off the screen and put there in one piece, so the background never shows without the caption.
void OnPaint(HWND label, const LabelState& state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(label, &paint);
  RECT box;
  GetClientRect(label, &box);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = memory != nullptr ? CreateCompatibleBitmap(dc, box.right, box.bottom) : nullptr;
  if (bitmap != nullptr) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    PaintLabel(label, state, memory);
    BitBlt(dc, 0, 0, box.right, box.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteObject(bitmap);
  } else {
    PaintLabel(label, state, dc);
  }
  if (memory != nullptr) DeleteDC(memory);
  EndPaint(label, &paint);
}

LRESULT CALLBACK TransLabelProc(HWND label, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    if (!OnNcCreate(label, lParam)) return FALSE;
    return DefWindowProcW(label, message, wParam, lParam);
  }
  const LabelState* state = StateOf(label);
  if (state == nullptr) return DefWindowProcW(label, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: OnPaint(label, *state); return 0;
    case WM_PRINTCLIENT: PaintLabel(label, *state, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return 1;  // the painting covers the whole box
    // The mouse passes through to the window beneath, as if the label were not there: a click on
    // it is a click on the window's background.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(state->Font());
    case WM_NCDESTROY: OnNcDestroy(label); break;
    default: break;
  }
  return DefWindowProcW(label, message, wParam, lParam);
}

bool RegisterLabelClass() {
  if (g_labelClass != 0) return true;
  WNDCLASSEXW labelClass{};
  labelClass.cbSize = sizeof labelClass;
  labelClass.lpfnWndProc = TransLabelProc;
  labelClass.hInstance = ModuleInstance();
  labelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  labelClass.hbrBackground = nullptr;  // the label paints what lies beneath it itself
  labelClass.lpszClassName = kLabelClass;
  g_labelClass = RegisterClassExW(&labelClass);
  return g_labelClass != 0;
}

HWND CreateTransLabel(const ControlCreation& creation) {
  if (!RegisterLabelClass()) return nullptr;
  const TransLabelSettings& settings = *creation.unit.transLabel;
  LabelCreation params{std::make_unique<LabelState>()};
  params.state->textColour = static_cast<COLORREF>(settings.textColour);
  params.state->caption = WideFromGbk(settings.caption);
  params.state->ownFont = (g_fontMaker != nullptr ? g_fontMaker : CreateControlFont)(settings.font);
  const std::wstring caption = params.state->caption;
  return CreateControlWindow(creation, kLabelClass, caption, WS_CLIPSIBLINGS, 0, creation.unit.height, &params);
}

}  // namespace

LabelFontMaker ReplaceLabelFontMaker(LabelFontMaker maker) {
  const LabelFontMaker previous = g_fontMaker;
  g_fontMaker = maker;
  return previous;
}

void UnregisterTransLabelClass() {
  if (g_labelClass != 0 && UnregisterClassW(kLabelClass, ModuleInstance())) g_labelClass = 0;
}

const ControlKind kTransLabelKind{CreateTransLabel, nullptr, nullptr, nullptr, nullptr};

}  // namespace platform::win
