// TransLabel: a label of our own window class that draws its caption over the window's background.
#include <memory>
#include <string>

#include "platform/win/control.h"
#include "platform/win/control_font.h"
#include "platform/win/text_encoding.h"

namespace platform::win {
namespace {

constexpr wchar_t kLabelClass[] = L"FlowcalcTransLabel";
ATOM g_labelClass = 0;

struct LabelState {
  const TransLabelSettings* settings = nullptr;
  std::wstring caption;
  HFONT font = nullptr;
  ~LabelState() {
    if (font != nullptr) DeleteObject(font);
  }
};

// Hands the new label its state in WM_NCCREATE; from then on the label owns it.
struct LabelCreation {
  std::unique_ptr<LabelState> state;
};

LabelState* StateOf(HWND label) { return reinterpret_cast<LabelState*>(GetWindowLongPtrW(label, GWLP_USERDATA)); }

// What lies beneath the label: the window paints its own background into the label's DC.
void PaintParentBackground(HWND label, HDC dc) {
  HWND parent = GetParent(label);
  POINT origin{0, 0};
  MapWindowPoints(label, parent, &origin, 1);
  const int saved = SaveDC(dc);
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, nullptr);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  RestoreDC(dc, saved);
}

// Every painting of the label, on the screen and for WM_PRINTCLIENT: the caption as one line, from
// the left edge, centred vertically, in the text colour, with nothing filled behind the strokes.
void PaintLabel(HWND label, const LabelState& state, HDC dc) {
  RECT box;
  GetClientRect(label, &box);
  PaintParentBackground(label, dc);
  const int saved = SaveDC(dc);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, state.settings->textColour);
  SelectObject(dc, state.font != nullptr ? state.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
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

void OnPaint(HWND label, const LabelState& state) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(label, &paint);
  PaintLabel(label, state, dc);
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
    case WM_NCDESTROY: OnNcDestroy(label); break;
    default: break;
  }
  return DefWindowProcW(label, message, wParam, lParam);
}

bool RegisterLabelClass() {
  if (g_labelClass != 0) return true;
  WNDCLASSEXW labelClass{};
  labelClass.cbSize = sizeof labelClass;
  labelClass.style = CS_HREDRAW | CS_VREDRAW;
  labelClass.lpfnWndProc = TransLabelProc;
  labelClass.hInstance = ModuleInstance();
  labelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  labelClass.hbrBackground = nullptr;
  labelClass.lpszClassName = kLabelClass;
  g_labelClass = RegisterClassExW(&labelClass);
  return g_labelClass != 0;
}

HWND CreateTransLabel(const ControlCreation& creation) {
  if (!RegisterLabelClass()) return nullptr;
  const TransLabelSettings& settings = *creation.unit.transLabel;
  LabelCreation params{std::make_unique<LabelState>()};
  params.state->settings = &settings;
  params.state->caption = WideFromGbk(settings.caption);
  params.state->font = CreateControlFont(settings.font);
  const std::wstring caption = params.state->caption;
  return CreateControlWindow(creation, kLabelClass, caption, WS_CLIPSIBLINGS, 0, creation.unit.height, &params);
}

}  // namespace

void UnregisterTransLabelClass() {
  if (g_labelClass != 0 && UnregisterClassW(kLabelClass, ModuleInstance())) g_labelClass = 0;
}

const ControlKind kTransLabelKind{CreateTransLabel, nullptr, nullptr, nullptr, nullptr};

}  // namespace platform::win
