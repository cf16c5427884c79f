// The program's window: its class and window procedure, and LoadStartWindow, which makes it with its
// controls from the definition.
#include "platform/win/main_window.h"

#include <windowsx.h>

#include <memory>

#include "platform/fatal_error.h"
#include "platform/runtime.h"
#include "platform/win/control.h"
#include "platform/win/loaded_window.h"
#include "platform/win/text_encoding.h"
#include "platform/win/window_keyboard.h"

namespace platform::win {
namespace {

// Turns a window definition into a live window and its messages into events. LoadStartWindow makes
// the hidden window, then its controls, and raises the creation events before showing it. The
// state travels in CreationParams to OnNcCreate, which ties it to the handle and registers it;
// MainWindowProc looks it up from the handle for later messages, and OnNcDestroy frees it. Since
// an event can run a routine that destroys the window, code that goes on after an event works from
// the handle and looks the state up again.
constexpr wchar_t kWindowClass[] = L"FlowcalcWindow";
ATOM g_windowClass = 0;

// Hands the new window its state in WM_NCCREATE; from then on the window owns it.
struct CreationParams {
  // Still filled if creation fails before WM_NCCREATE, so the state is then freed along with this
  // struct.
  std::unique_ptr<LoadedWindow> window;
};

// Gives nullptr before WM_NCCREATE has attached the state and again once OnNcDestroy has cleared
// it.
LoadedWindow* StateOf(HWND handle) { return reinterpret_cast<LoadedWindow*>(GetWindowLongPtrW(handle, GWLP_USERDATA)); }

// Raises a window event by handle: a routine may have destroyed the window in an earlier event.
void Raise(HWND handle, int32_t event) {
  if (const LoadedWindow* window = StateOf(handle)) window->RaiseEvent(event);
}

COLORREF BackgroundColour(const LoadedWindow& window) {
  // The button-face value is looked up at each painting, so a changed system colour shows with the
  // next one; other values are passed on as a COLORREF unchanged.
  const Colour colour = window.Settings().backColour;
  return colour == kSystemButtonFace ? GetSysColor(COLOR_BTNFACE) : static_cast<COLORREF>(colour);
}

// Every painting of the client area, on the screen and for WM_PRINTCLIENT: the background colour as
// it is at this moment.
void PaintWindow(const LoadedWindow& window, HDC dc, const RECT& area) {
  HBRUSH brush = CreateSolidBrush(BackgroundColour(window));
  FillRect(dc, &area, brush);
  DeleteObject(brush);
}

// The control that has the focus, kept for the window's next activation.
void RememberFocus(LoadedWindow& window) {
  // When the focus is in none of this window's controls, the control remembered earlier is kept.
  if (const ControlRef control = ControlHolding(window, GetFocus())) window.rememberedFocus = control.handle();
}

bool OnNcCreate(HWND handle, LPARAM lParam) {
  auto* params = static_cast<CreationParams*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
  if (params == nullptr || params->window == nullptr) return false;
  // Ownership passes here from the creation parameters to the window; OnNcDestroy does the
  // matching delete.
  LoadedWindow* window = params->window.release();
  window->handle = handle;
  SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  AddLoadedWindow(window);
  return true;
}

void OnNcDestroy(HWND handle) {
  LoadedWindow* window = StateOf(handle);
  if (window == nullptr) return;
  // Cleared before the delete, so that a later message finds no state and goes to the default
  // handling.
  SetWindowLongPtrW(handle, GWLP_USERDATA, 0);
  RemoveLoadedWindow(window);
  // The icons were loaded unshared and belong to this window; the font is a stock object and is
  // left alone.
  if (window->bigIcon != nullptr) DestroyIcon(window->bigIcon);
  if (window->smallIcon != nullptr) DestroyIcon(window->smallIcon);
  delete window;
}

void OnPaint(LoadedWindow& window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window.handle, &paint);
  PaintWindow(window, dc, paint.rcPaint);
  EndPaint(window.handle, &paint);
}

void OnPrintClient(LoadedWindow& window, HDC dc) {
  // A print request has no update region, so the whole client area is filled.
  RECT client;
  GetClientRect(window.handle, &client);
  PaintWindow(window, dc, client);
}

void OnClose(HWND handle) {
  // Neither event gives an answer that is used here: the window is destroyed after both. If a
  // routine has already destroyed it, the second Raise finds no state and does nothing.
  Raise(handle, kWindowCloseRequested);
  Raise(handle, kWindowQueryClose);
  DestroyWindow(handle);
}

LRESULT OnQueryEndSession(HWND handle) {
  Raise(handle, kWindowQueryClose);
  return TRUE;
}

void OnActivate(HWND handle, WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    // Done before the event, while the focus is still where the user left it; a routine could move
    // it.
    RememberFocus(*StateOf(handle));
    Raise(handle, kWindowDeactivated);
    return;
  }
  // The default gives the window the focus unless it is minimized; OnSetFocus passes it on.
  DefWindowProcW(handle, WM_ACTIVATE, wParam, lParam);
  // Looked up again because the default handling sets the focus, which raises events of its own.
  // The flag is set before the event, so an activation caused by the routine does not count as the
  // first one again.
  if (LoadedWindow* window = StateOf(handle); window != nullptr && !window->activatedBefore) {
    window->activatedBefore = true;
    Raise(handle, kWindowFirstActivated);
  }
  Raise(handle, kWindowActivated);
}

void OnSetFocus(HWND handle) {
  Raise(handle, kEventGotFocus);
  const LoadedWindow* window = StateOf(handle);
  if (window == nullptr) return;
  HWND target = window->rememberedFocus;
  // The remembered control may be gone, or its handle may now belong to a window elsewhere, so
  // both are checked. With no usable control and an empty tab ring the focus stays on the window
  // itself.
  if (target == nullptr || !IsWindow(target) || !IsChild(handle, target)) target = FirstOfTabRing(*window);
  if (target != nullptr) SetFocus(target);
}

void OnMove(LoadedWindow& window, LPARAM lParam) {
  // The coordinates are signed: on a monitor left of the main one x may be -10, which a plain low
  // word would turn into 65526.
  const POINT position{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  if (position.x == window.position.x && position.y == window.position.y) return;
  // Stored before the event, so a move made by the routine is compared with the new position. The
  // window is not touched after the event, as it may no longer exist.
  window.position = position;
  window.RaiseEvent(kWindowMoved);
}

void OnSize(LoadedWindow& window, WPARAM type, LPARAM size) {
  if (type == SIZE_MAXSHOW || type == SIZE_MAXHIDE) return;  // another window's news
  // Type and size both count: minimizing and then restoring ends with the old size, yet each step
  // is a change of type and raises the event.
  if (type == window.sizeType && size == window.clientSize) return;
  window.sizeType = type;
  window.clientSize = size;
  window.RaiseEvent(kWindowSized);
}

LRESULT OnSysCommand(LoadedWindow& window, WPARAM command, LPARAM lParam) {
  // Windows uses the low four bits itself: dragging the title bar sends 0xF012, which masks to
  // SC_MOVE, 0xF010. The default handling still gets the full value.
  switch (command & 0xFFF0) {
    case SC_SIZE: return 0;  // the frame is fixed
    case SC_MAXIMIZE:
      if (!window.Settings().maximizeBox) return 0;
      break;
    case SC_MOVE:
      if (!window.Settings().movable) return 0;
      break;
    case SC_MINIMIZE:
      // Taken before minimizing moves the focus away. If the deactivation that follows finds no
      // focused control, this one stays remembered.
      RememberFocus(window);
      break;
    default:
      break;
  }
  return DefWindowProcW(window.handle, WM_SYSCOMMAND, command, lParam);
}

void OnCommand(LPARAM lParam, WPARAM wParam) {
  // Menu and accelerator commands carry no control handle, so they yield an empty reference and
  // end here.
  const ControlRef control = FindControl(reinterpret_cast<HWND>(lParam));
  if (!control) return;
  const ControlKind* kind = KindOf(control.unit().kind);
  if (kind != nullptr && kind->onCommand != nullptr) kind->onCommand(control.handle(), control.unit(), HIWORD(wParam));
}

// The controls choose their own colours; the list of a combo box asks through its combo box.
LRESULT OnControlColour(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND from = reinterpret_cast<HWND>(lParam);
  ControlRef control = FindControl(from);
  // The drop-down list of a combo box is not a child of this window, so the first lookup misses
  // it.
  if (!control) control = ComboBoxOfList(from);
  if (control) {
    const ControlKind* kind = KindOf(control.unit().kind);
    if (kind != nullptr && kind->onColour != nullptr) {
      // A null brush means the kind has no colour of its own for this message, and the default
      // handling decides.
      if (HBRUSH brush = kind->onColour(control.handle(), control.unit(), reinterpret_cast<HDC>(wParam), message)) {
        return reinterpret_cast<LRESULT>(brush);
      }
    }
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

LRESULT CALLBACK MainWindowProc(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    // FALSE makes CreateWindowExW fail and return null.
    if (!OnNcCreate(handle, lParam)) return FALSE;
    return DefWindowProcW(handle, message, wParam, lParam);
  }
  LoadedWindow* window = StateOf(handle);
  // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE.
  if (window == nullptr) return DefWindowProcW(handle, message, wParam, lParam);

  switch (message) {
    case WM_PAINT: OnPaint(*window); return 0;
    case WM_PRINTCLIENT: OnPrintClient(*window, reinterpret_cast<HDC>(wParam)); return 0;
    case WM_ERASEBKGND: return 1;  // every paint fills the background itself
    case WM_CLOSE: OnClose(handle); return 0;
    case WM_QUERYENDSESSION: return OnQueryEndSession(handle);
    case WM_DESTROY: Raise(handle, kWindowDestroyed); return 0;
    // The state is deleted by this call; the default handling below needs only the handle.
    case WM_NCDESTROY: OnNcDestroy(handle); break;
    case WM_ACTIVATE: OnActivate(handle, wParam, lParam); return 0;
    case WM_SETFOCUS: OnSetFocus(handle); return 0;
    case WM_KILLFOCUS: Raise(handle, kEventLostFocus); return 0;
    case WM_SHOWWINDOW: Raise(handle, wParam ? kWindowShown : kWindowHidden); break;
    case WM_MOVE: OnMove(*window, lParam); return 0;
    case WM_SIZE: OnSize(*window, wParam, lParam); return 0;
    case WM_SYSCOMMAND: return OnSysCommand(*window, wParam, lParam);
    case WM_SETFONT: window->font = reinterpret_cast<HFONT>(wParam); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(window->font);
    case WM_COMMAND: OnCommand(lParam, wParam); return 0;
    case WM_CTLCOLOREDIT:
    // Read-only and disabled edit boxes ask with this message too, which is why the message is
    // handed on to the control kind.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN: return OnControlColour(handle, message, wParam, lParam);
    default: break;
  }
  return DefWindowProcW(handle, message, wParam, lParam);
}

bool RegisterWindowClass() {
  if (g_windowClass != 0) return true;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  windowClass.lpfnWndProc = MainWindowProc;
  windowClass.hInstance = ModuleInstance();
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = nullptr;  // the window paints its background itself
  windowClass.lpszClassName = kWindowClass;
  // Stays 0 on failure, so the next call tries again.
  g_windowClass = RegisterClassExW(&windowClass);
  return g_windowClass != 0;
}

DWORD WindowStyle(const WindowSettings& settings) {
  DWORD style = WS_CAPTION | WS_CLIPCHILDREN;  // the thin fixed frame with a title bar
  if (settings.controlBox) style |= WS_SYSMENU;
  if (settings.minimizeBox) style |= WS_MINIMIZEBOX;
  if (settings.maximizeBox) style |= WS_MAXIMIZEBOX;
  return style;
}

DWORD WindowExStyle(const WindowSettings& settings) { return settings.topmost ? WS_EX_TOPMOST : 0; }

// The large and the small icon, both from the one icon resource.
void SetIcons(LoadedWindow& window) {
  const uint16_t resource = window.Settings().iconResource;
  if (resource == 0) return;
  const auto load = [resource](int width, int height) {
    // Without LR_SHARED each call returns an icon that the caller must destroy.
    return static_cast<HICON>(LoadImageW(ModuleInstance(), MAKEINTRESOURCEW(resource), IMAGE_ICON, width, height, 0));
  };
  window.bigIcon = load(GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON));
  window.smallIcon = load(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  if (window.bigIcon != nullptr) SendMessageW(window.handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(window.bigIcon));
  if (window.smallIcon != nullptr) {
    SendMessageW(window.handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(window.smallIcon));
  }
}

std::unique_ptr<LoadedWindow> NewLoadedWindow(UnitId windowId, const WindowDefinition& definition) {
  auto window = std::make_unique<LoadedWindow>();
  window->windowId = windowId;
  // Only the address is kept, so the definition must outlive the window.
  window->definition = &definition;
  const auto controls = window->ControlUnits();
  // A place is the index without the window's own unit: definition unit 3 has place 2. If an id
  // occurred twice, the first place would stand.
  for (size_t place = 0; place < controls.size(); ++place) window->placeOfUnit.emplace(controls[place].id, place);
  window->tabRing = TabRingOrder(controls);
  return window;
}

// The window itself, hidden, with its own settings; nullptr when it cannot be made.
HWND MakeWindow(UnitId windowId, const WindowDefinition& definition) {
  if (!RegisterWindowClass()) return nullptr;
  const Unit& unit = definition.units.front();
  const WindowSettings& settings = *unit.window;
  int left = unit.left;
  int top = unit.top;
  if (settings.startPosition == kStartCentred) {
    // Integer division truncates toward zero: a screen 599 wide gives 0, not -1.
    left = (GetSystemMetrics(SM_CXSCREEN) - unit.width) / 2;
    top = (GetSystemMetrics(SM_CYSCREEN) - unit.height) / 2;
  }
  // The state is complete before creation starts, because CreateWindowExW already sends messages
  // that use it.
  CreationParams params{NewLoadedWindow(windowId, definition)};
  HWND handle = CreateWindowExW(WindowExStyle(settings), kWindowClass, WideFromGbk(settings.title).c_str(),
                                WindowStyle(settings), left, top, unit.width, unit.height, nullptr, nullptr,
                                ModuleInstance(), &params);
  if (handle == nullptr) return nullptr;

  RECT outer;
  GetWindowRect(handle, &outer);
  // Creation can yield another size than the one asked for; the definition's outer size is then
  // set again.
  if (outer.right - outer.left != unit.width || outer.bottom - outer.top != unit.height) {
    SetWindowPos(handle, nullptr, 0, 0, unit.width, unit.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  LoadedWindow& window = *StateOf(handle);
  SetIcons(window);
  SendMessageW(handle, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  // Takes the item out of this window's copy of the system menu; OnSysCommand refuses moves that
  // come by other ways, such as dragging.
  if (!settings.movable) DeleteMenu(GetSystemMenu(handle, FALSE), SC_MOVE, MF_BYCOMMAND);
  return handle;
}

// The controls from the last in the definition to the first, hidden, as children of the window.
bool MakeControls(LoadedWindow& window) {
  const auto units = window.ControlUnits();
  // Full size from the start: FindControl works out a place from the number of controls, even
  // while they are still being made.
  window.controls.assign(units.size(), nullptr);
  // Counts down without wrapping the unsigned index: three units give 2, 1, 0 with child ids 100,
  // 110, 120, and no units give no pass.
  for (size_t place = units.size(); place-- > 0;) {
    const Unit& unit = units[place];
    const ControlKind* kind = KindOf(unit.kind);
    if (kind == nullptr) return false;
    const DWORD common = WS_CHILD | (unit.tabStop ? WS_TABSTOP : 0) | (unit.disabled ? WS_DISABLED : 0);
    const ControlCreation creation{window.windowId, unit, window.handle, ChildIdOfPlace(place, units.size()), common};
    HWND control = kind->create(creation);
    // The controls made so far are left to the caller, whose DestroyWindow takes the children with
    // it.
    if (control == nullptr) return false;
    // Until this is set, FindControl rejects the control, so notifications sent during its
    // creation are dropped.
    window.controls[place] = control;
  }
  return true;
}

// The stacking order of the children, top to bottom, becomes the definition order.
void RestackControls(const LoadedWindow& window) {
  HWND above = HWND_TOP;
  for (HWND control : window.controls) {
    SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Each control goes directly below the one before it, which leaves the first on top.
    above = control;
  }
}

void ShowControls(const LoadedWindow& window) {
  const auto units = window.ControlUnits();
  for (size_t place = 0; place < units.size(); ++place) {
    // Shown without activation; nothing appears on the screen until the window itself is shown.
    if (units[place].visible) ShowWindow(window.controls[place], SW_SHOWNA);
  }
}

// Events 3 and 4 of the creation tell the position and size the window has now.
void RecordPlacement(LoadedWindow& window) {
  RECT client;
  GetClientRect(window.handle, &client);
  POINT origin{0, 0};
  // WM_MOVE reports the client area's corner in screen coordinates, so the same point is recorded
  // here for OnMove to compare.
  ClientToScreen(window.handle, &origin);
  window.position = origin;
  window.sizeType = IsIconic(window.handle) ? SIZE_MINIMIZED : SIZE_RESTORED;
  // Packed as WM_SIZE does, width in the low word and height in the high word; a client rectangle
  // starts at 0,0, so right and bottom are the size.
  window.clientSize = MAKELPARAM(client.right, client.bottom);
}

}  // namespace

void ReleaseWindowClasses() {
  // Unregistering fails while a window of the class exists; the atom is then kept, so the class
  // still counts as registered.
  if (g_windowClass != 0 && UnregisterClassW(kWindowClass, ModuleInstance())) g_windowClass = 0;
  UnregisterTransLabelClass();
}

}  // namespace platform::win

void platform::LoadStartWindow(UnitId windowId) {
  using namespace platform::win;
  // Making the window and its controls sends messages that would raise events; dispatch waits
  // until all controls exist, are stacked and are shown.
  SuspendDispatch();
  const WindowDefinition* definition = FindWindowDefinition(windowId);
  HWND handle = definition != nullptr ? MakeWindow(windowId, *definition) : nullptr;
  if (handle == nullptr) RaiseFatalError(kStartWindowFailed, 0);
  if (!MakeControls(*StateOf(handle))) {
    DestroyWindow(handle);
    RaiseFatalError(kStartWindowFailed, 0);
  }
  RestackControls(*StateOf(handle));
  ShowControls(*StateOf(handle));
  ResumeDispatch();

  Raise(handle, kWindowCreated);
  if (!IsWindow(handle)) return;
  // Recorded after the creation event, whose routine may have moved or resized the window. A later
  // message with the same values then raises nothing.
  RecordPlacement(*StateOf(handle));
  Raise(handle, kWindowMoved);
  if (!IsWindow(handle)) return;
  Raise(handle, kWindowSized);
  // A window defined as invisible gets its three creation events but is not shown here.
  if (!IsWindow(handle) || !StateOf(handle)->WindowUnit().visible) return;
  ShowWindow(handle, SW_SHOWNORMAL);
  // Paints at once instead of waiting for the message loop to deliver WM_PAINT.
  UpdateWindow(handle);
}
