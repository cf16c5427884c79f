// For the README's picture: fills in both rows of a running calculator as a user would leave them
// (velocity 1 m/s in a 100 mm pipe, 10 m3/h through a 50 mm pipe) and presses both "计算" buttons.
#include <windows.h>

namespace {

// Child ids as the window gives them: 100 + 10 x (20 - place in the definition).
constexpr int kUpperBoreList = 130;
constexpr int kVelocityInput = 140;
constexpr int kUpperButton = 180;
constexpr int kLowerBoreList = 220;
constexpr int kFlowInput = 230;
constexpr int kLowerButton = 270;

}  // namespace

int main() {
  HWND window = nullptr;
  for (int attempt = 0; attempt < 100 && window == nullptr; ++attempt) {
    window = FindWindowW(L"FlowcalcWindow", nullptr);
    if (window == nullptr) Sleep(100);
  }
  if (window == nullptr) return 1;
  SendMessageW(GetDlgItem(window, kUpperBoreList), CB_SETCURSEL, 13, 0);  // "100"
  SendMessageW(GetDlgItem(window, kVelocityInput), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"1"));
  SendMessageW(GetDlgItem(window, kUpperButton), BM_CLICK, 0, 0);
  SendMessageW(GetDlgItem(window, kLowerBoreList), CB_SETCURSEL, 10, 0);  // "50"
  SendMessageW(GetDlgItem(window, kFlowInput), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"10"));
  SendMessageW(GetDlgItem(window, kLowerButton), BM_CLICK, 0, 0);
  return 0;
}
