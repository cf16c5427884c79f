/*
 * Runs a test program in two processes: the first has explorer create a virtual desktop and launch
 * the same executable in it, and the second runs the tests there. RunTestsInDesktop picks the
 * role: without a result file on the command line it is the outer run. The outer run creates a
 * temporary file, waits for explorer to end, then reads the inner result from that file and
 * deletes it.
 */
#include "desktop_session.h"

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "test_mouse.h"

namespace wintest {
namespace {

constexpr char kDesktopOption[] = "--desktop=";
constexpr char kResultOption[] = "--desktop-result=";

std::string g_size = "1024x768";

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

std::wstring Widen(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::wstring Quoted(const std::wstring& argument) { return L"\"" + argument + L"\""; }

std::wstring OwnPath() {
  std::wstring path(MAX_PATH, L'\0');
  // The call returns the length without the terminating zero, so the resize trims the buffer to
  // the path itself.
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  return path;
}

// The inner run: the tests themselves, and their result for the outer run.
int RunInside(int argc, char** argv, const std::string& resultFile) {
  testing::InitGoogleTest(&argc, argv);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  const OnlyTestMouse mouse;
  const int result = RUN_ALL_TESTS();
  // The temporary stream is closed at the end of this statement, so the result is on file before
  // the process ends.
  std::ofstream(resultFile) << result << '\n';
  return result;
}

// The outer run: explorer makes the desktop and runs this program again in it; the inner run's result
// comes back through a file, as explorer's own exit code does not tell it.
int RunOutside(const std::string& size, const std::vector<std::string>& arguments) {
  wchar_t folder[MAX_PATH];
  wchar_t resultFile[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  // With 0 as its number the call picks an unused name and creates the file empty.
  GetTempFileNameW(folder, L"fct", 0, resultFile);
  // A desktop of its own per run: test programs running at the same time must not share one.
  const std::wstring desktop = L"flowcalc-tests-" + std::to_wstring(GetCurrentProcessId());
  std::wstring command = L"explorer.exe /desktop=" + desktop + L"," + Widen(size) + L" " +
                         Quoted(OwnPath()) + L" " + Quoted(Widen(kDesktopOption + size)) + L" " +
                         Quoted(Widen(kResultOption) + resultFile);
  for (const std::string& argument : arguments) command += L" " + Quoted(Widen(argument));

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    std::fprintf(stderr, "cannot start the virtual desktop (error %lu)\n", GetLastError());
    return 1;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  // Reading an empty file stores nothing, so -1 remains when the inner run never wrote its result.
  int result = -1;
  std::ifstream(resultFile) >> result;
  DeleteFileW(resultFile);
  if (result == -1) std::fprintf(stderr, "the tests inside the virtual desktop did not finish\n");
  return result;
}

}  // namespace

std::string DesktopSize() { return g_size; }

int RunTestsInDesktop(int argc, char** argv) {
  std::string& size = g_size;
  std::string resultFile;
  std::vector<std::string> rest;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (StartsWith(argument, kDesktopOption)) {
      // sizeof counts the terminating zero: 11 - 1 = 10 characters are cut, and
      // "--desktop=800x600" leaves "800x600".
      size = argument.substr(sizeof kDesktopOption - 1);
    } else if (StartsWith(argument, kResultOption)) {
      resultFile = argument.substr(sizeof kResultOption - 1);
    } else {
      rest.push_back(argument);
    }
  }
  if (resultFile.empty()) return RunOutside(size, rest);

  // These pointers lead into the strings of rest, which must stay unchanged while the tests run.
  std::vector<char*> inner{argv[0]};
  for (std::string& argument : rest) inner.push_back(argument.data());
  int innerCount = static_cast<int>(inner.size());
  // Added after the count was taken: like a real argv, the array ends in a null that argc leaves
  // out.
  inner.push_back(nullptr);
  return RunInside(innerCount, inner.data(), resultFile);
}

}  // namespace wintest
