// The whole program as a process: how it ends after a close, and after a failed start.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "desktop_session.h"

namespace {

// The build places the programs by their paths on the build machine, which Wine shows as drive Z:.
std::wstring ProgramPath(const char* buildPath) {
  std::wstring path;
  if (buildPath[0] == '/') path = L"Z:";
  for (const char* c = buildPath; *c != '\0'; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

struct FoundWindow {
  DWORD process;
  const wchar_t* className;
  HWND window;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<FoundWindow*>(data);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  if (process == found->process && std::wstring(name) == found->className && IsWindowVisible(window)) {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

// A shown top-level window of the class in that process, waited for up to ten seconds (or looked for once).
HWND WaitForWindow(DWORD process, const wchar_t* className, int tries = 200) {
  for (int i = 0; i < tries; ++i) {
    FoundWindow found{process, className, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&found));
    if (found.window != nullptr) return found.window;
    Sleep(50);
  }
  return nullptr;
}

class Program {
 public:
  explicit Program(const char* buildPath) {
    std::wstring command = L"\"" + ProgramPath(buildPath) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_);
  }
  ~Program() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool started() const { return started_; }
  DWORD id() const { return process_.dwProcessId; }

  // The exit code, once the process has ended within ten seconds; STILL_ACTIVE otherwise.
  DWORD ExitCode() const {
    WaitForSingleObject(process_.hProcess, 10000);
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

// The control with the keyboard focus in the GUI thread of a window of another process: the window is
// shown a moment before its activation hands the focus on, so it is waited for.
HWND FocusOf(HWND window) {
  for (int i = 0; i < 200; ++i) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    if (info.hwndFocus != nullptr && info.hwndFocus != window) return info.hwndFocus;
    Sleep(50);
  }
  return nullptr;
}

LPARAM KeyData(UINT key, bool alt) {
  return 1 | static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16 | (alt ? 1 << 29 : 0);
}

enum class CloseBy { Message, Esc, AltF4 };

class ProgramEndTest : public testing::TestWithParam<CloseBy> {};

TEST_P(ProgramEndTest, ClosingTheWindowEndsTheProgramWithZero) {
  Program program(FLOWCALC_EXE);
  ASSERT_TRUE(program.started());
  HWND window = WaitForWindow(program.id(), L"FlowcalcWindow");
  ASSERT_NE(window, nullptr);
  HWND focus = FocusOf(window);
  EXPECT_EQ(GetDlgCtrlID(focus), 130) << "the upper bore list has the focus at start";
  switch (GetParam()) {
    case CloseBy::Message:
      PostMessageW(window, WM_CLOSE, 0, 0);
      break;
    case CloseBy::Esc:
      PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, KeyData(VK_ESCAPE, false));
      break;
    case CloseBy::AltF4:
      PostMessageW(focus, WM_SYSKEYDOWN, VK_F4, KeyData(VK_F4, true));
      break;
  }
  EXPECT_EQ(program.ExitCode(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Closes, ProgramEndTest, testing::Values(CloseBy::Message, CloseBy::Esc, CloseBy::AltF4));

std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  return text;
}

struct FatalStart {
  const char* program;
  const wchar_t* text;
};

class FatalStartTest : public testing::TestWithParam<FatalStart> {};

TEST_P(FatalStartTest, ShowsTheErrorBoxAndEndsWithMinusOne) {
  Program program(GetParam().program);
  ASSERT_TRUE(program.started());
  HWND box = WaitForWindow(program.id(), L"#32770");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(TextOf(box), L"错误");
  EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), GetParam().text);
  EXPECT_EQ(WaitForWindow(program.id(), L"FlowcalcWindow", 1), nullptr) << "no window is shown";
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
  EXPECT_EQ(program.ExitCode(), static_cast<DWORD>(-1));
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FatalStartTest,
    testing::Values(FatalStart{FLOWCALC_EMPTY_DEFINITION_EXE, L"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"},
                    FatalStart{FLOWCALC_WITHOUT_START_WINDOW_EXE, L"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n"},
                    FatalStart{FLOWCALC_UNREADABLE_DEFINITION_EXE,
                               L"运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n"}));

}  // namespace

int main(int argc, char** argv) { return wintest::RunTestsInDesktop(argc, argv); }
