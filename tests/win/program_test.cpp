// The whole program as a process: its window and resources, the results it computes, how it ends after
// a close, and the error box and exit code after a fatal error. The probe programs run the real start
// routine with routines that report to a log as they run (probe/probe_routines.cpp).
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "clipboard.h"
#include "desktop_session.h"

namespace {

// The build names the programs (and the icon file) by their paths on the build machine, which Wine shows
// as drive Z:.
std::wstring ProgramPath(const char* buildPath) {
  std::wstring path;
  if (buildPath[0] == '/') path = L"Z:";
  for (const char* c = buildPath; *c != '\0'; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

// Polls the condition until it holds or the time is up.
template <class Condition>
bool WaitFor(Condition condition, DWORD milliseconds = 10000) {
  const DWORD start = GetTickCount();
  for (;;) {
    if (condition()) return true;
    if (GetTickCount() - start > milliseconds) return false;
    Sleep(20);
  }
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

// A shown top-level window of the class in that process, or nullptr.
HWND ShownWindow(DWORD process, const wchar_t* className) {
  FoundWindow found{process, className, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&found));
  return found.window;
}

HWND WaitForWindow(DWORD process, const wchar_t* className) {
  HWND window = nullptr;
  WaitFor([&] { return (window = ShownWindow(process, className)) != nullptr; });
  return window;
}

// The lines that a probe program reports, in a temporary file of their own.
class ProbeLog {
 public:
  ProbeLog() {
    wchar_t folder[MAX_PATH];
    wchar_t file[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"fcp", 0, file);
    path_ = file;
  }
  ~ProbeLog() { DeleteFileW(path_.c_str()); }
  const std::wstring& path() const { return path_; }
  std::vector<std::string> Lines() const {
    std::ifstream in(path_.c_str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

 private:
  std::wstring path_;
};

struct Variable {
  const wchar_t* name;
  std::wstring value;
};

class Program {
 public:
  // Starts the program with these variables added to the test's own environment.
  explicit Program(const char* buildPath, const std::vector<Variable>& variables = {}) {
    for (const Variable& variable : variables) SetEnvironmentVariableW(variable.name, variable.value.c_str());
    std::wstring command = L"\"" + ProgramPath(buildPath) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process_);
    for (const Variable& variable : variables) SetEnvironmentVariableW(variable.name, nullptr);
  }
  ~Program() {
    if (!started_) return;
    if (WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(process_.hProcess, 99);
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
  }
  bool started() const { return started_; }
  DWORD id() const { return process_.dwProcessId; }
  bool Running() const { return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT; }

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
  HWND focus = nullptr;
  WaitFor([&] {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    focus = info.hwndFocus;
    return focus != nullptr && focus != window;
  });
  return focus;
}

// A window's text, asked of the window itself: a control of another process keeps its own.
std::wstring TextOf(HWND window) {
  wchar_t text[512] = {};
  DWORD_PTR length = 0;
  SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &length);
  return text;
}

void SetText(HWND window, const wchar_t* text) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &result);
}

// Sends and waits, so that what the click did has happened when it returns.
void Click(HWND button) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
}

LPARAM KeyData(UINT key, bool alt) {
  return 1 | static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16 | (alt ? 1 << 29 : 0);
}

// The child ids of the controls these tests reach (100 + 10 per place from the last of the definition).
constexpr int kUpperBoreList = 130;  // 组合框1
constexpr int kVelocityInput = 140;  // 编辑框1
constexpr int kFlowResult = 150;     // 编辑框2
constexpr int kUpperButton = 180;    // 按钮1
constexpr int kLowerBoreList = 220;  // 组合框2
constexpr int kFlowInput = 230;      // 编辑框4
constexpr int kVelocityResult = 240; // 编辑框3
constexpr int kLowerButton = 270;    // 按钮2

// The bores as the lists hold them, by index.
constexpr int kBores[] = {2,   4,   6,   8,   10,  15,  20,  25,   32,   40,   50,   65,   80,   100,  125,  150,  200,  250,  300,
                          350, 400, 450, 500, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000};

void ChooseBore(HWND list, int bore) {
  const auto found = std::find(std::begin(kBores), std::end(kBores), bore);
  DWORD_PTR result = 0;
  SendMessageTimeoutW(list, CB_SETCURSEL, static_cast<WPARAM>(found - std::begin(kBores)), 0, SMTO_ABORTIFHUNG, 5000,
                      &result);
}

// --- The program's window and resources.

TEST(Program, ShowsItsTitledWindowWithItsIconsAndTheFocusOnTheUpperBoreList) {
  Program program(FLOWCALC_EXE);
  ASSERT_TRUE(program.started());
  HWND window = WaitForWindow(program.id(), L"FlowcalcWindow");
  ASSERT_NE(window, nullptr);
  wchar_t title[64] = {};
  GetWindowTextW(window, title, 64);
  EXPECT_STREQ(title, L"Tavrolin流量计算器");
  // A task-bar button: an unowned top-level window that is no tool window. Its icons are seen from
  // inside (the probe's MainWindowCreated): Wine answers WM_GETICON from another process with nothing.
  EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
  EXPECT_EQ(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(GetDlgCtrlID(FocusOf(window)), kUpperBoreList);
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.ExitCode(), 0u);
}

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names) {
  reinterpret_cast<std::vector<LPWSTR>*>(names)->push_back(name);
  return TRUE;
}

// The resources of the program file, read from the file.
class ProgramFile {
 public:
  ProgramFile() : path_(ProgramPath(FLOWCALC_EXE)) {
    module_ = LoadLibraryExW(path_.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  }
  ~ProgramFile() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  HMODULE module() const { return module_; }
  const std::wstring& path() const { return path_; }
  std::string Resource(LPCWSTR type, LPCWSTR name) const {
    HRSRC found = FindResourceW(module_, name, type);
    if (found == nullptr) return {};
    const auto* data = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    return std::string(data, SizeofResource(module_, found));
  }
  // The resources of the type; this file names them all by numbers.
  std::vector<LPWSTR> Names(LPCWSTR type) const {
    std::vector<LPWSTR> names;
    EnumResourceNamesW(module_, type, AddName, reinterpret_cast<LONG_PTR>(&names));
    return names;
  }

 private:
  std::wstring path_;
  HMODULE module_ = nullptr;
};

#pragma pack(push, 2)
struct IconDirectoryEntry {  // an icon group's entry (GRPICONDIRENTRY)
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
struct IconFileEntry {  // an .ico file's entry (ICONDIRENTRY)
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  DWORD offset;
};
#pragma pack(pop)

TEST(Program, FileHoldsOneIconImageTheVersionAndTheManifest) {
  ProgramFile file;
  ASSERT_NE(file.module(), nullptr);

  // One icon group with one image of 32 x 32 pixels and 32 bits per pixel: the image of flowcalc.ico.
  const std::vector<LPWSTR> groups = file.Names(RT_GROUP_ICON);
  ASSERT_EQ(groups.size(), 1u);
  const std::string group = file.Resource(RT_GROUP_ICON, groups[0]);
  ASSERT_EQ(group.size(), 6 + sizeof(IconDirectoryEntry));
  WORD count = 0;
  std::memcpy(&count, group.data() + 4, sizeof count);
  ASSERT_EQ(count, 1);
  IconDirectoryEntry entry;
  std::memcpy(&entry, group.data() + 6, sizeof entry);
  EXPECT_EQ(entry.width, 32);
  EXPECT_EQ(entry.height, 32);
  EXPECT_EQ(entry.bitCount, 32);
  EXPECT_EQ(file.Names(RT_ICON).size(), 1u);
  const std::string image = file.Resource(RT_ICON, MAKEINTRESOURCEW(entry.id));
  EXPECT_EQ(image.size(), entry.bytes);

  std::ifstream icoFile(ProgramPath(FLOWCALC_ICON_FILE).c_str(), std::ios::binary);
  const std::string ico((std::istreambuf_iterator<char>(icoFile)), std::istreambuf_iterator<char>());
  ASSERT_EQ(ico.size(), 4286u);
  IconFileEntry icoEntry;
  std::memcpy(&icoEntry, ico.data() + 6, sizeof icoEntry);
  ASSERT_LE(icoEntry.offset + icoEntry.bytes, ico.size());
  EXPECT_EQ(image, ico.substr(icoEntry.offset, icoEntry.bytes)) << "the program's icon is flowcalc.ico's image";
  BITMAPINFOHEADER header;
  ASSERT_GE(image.size(), sizeof header);
  std::memcpy(&header, image.data(), sizeof header);
  EXPECT_EQ(header.biWidth, 32);
  EXPECT_EQ(header.biHeight, 64);  // the colour image and its mask
  EXPECT_EQ(header.biBitCount, 32);

  // File and product version 1.0.0.0.
  DWORD handle = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.path().c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> version(size);
  ASSERT_TRUE(GetFileVersionInfoW(file.path().c_str(), 0, size, version.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  ASSERT_TRUE(VerQueryValueW(version.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);

  // The manifest, as resource 1, asks for Common Controls 6.
  const std::string manifest = file.Resource(RT_MANIFEST, MAKEINTRESOURCEW(1));
  EXPECT_NE(manifest.find("Microsoft.Windows.Common-Controls"), std::string::npos);
  EXPECT_NE(manifest.find("version=\"6.0.0.0\""), std::string::npos);
}

// --- What the program computes.

// Cases whose results need the 64-bit significand: in 53-bit arithmetic the last digit differs.
struct Conversion {
  int inputBox, boreList, button, resultBox;
  const wchar_t* input;
  int bore;
  const wchar_t* result;
  const wchar_t* doublePrecisionResult;  // for the log only
};
const Conversion kConversions[] = {
    {kVelocityInput, kUpperBoreList, kUpperButton, kFlowResult, L"2.75", 1400, L"15239.416", L"15239.417"},
    {kFlowInput, kLowerBoreList, kLowerButton, kVelocityResult, L"1546.207", 4, L"34179.688", L"34179.687"},
};

TEST(Program, ComputesWithTheExtendedSignificandAtEveryClick) {
  Program program(FLOWCALC_EXE);
  ASSERT_TRUE(program.started());
  HWND window = WaitForWindow(program.id(), L"FlowcalcWindow");
  ASSERT_NE(window, nullptr);
  // Both rows in turn, three times: the power function and the text conversions leave the mode as it is.
  for (int round = 0; round < 3; ++round) {
    for (const Conversion& c : kConversions) {
      SCOPED_TRACE(testing::Message() << "round " << round << ", bore " << c.bore);
      SetText(GetDlgItem(window, c.resultBox), L"");
      SetText(GetDlgItem(window, c.inputBox), c.input);
      ChooseBore(GetDlgItem(window, c.boreList), c.bore);
      ASSERT_EQ(TextOf(GetDlgItem(window, c.boreList)), std::to_wstring(c.bore));
      Click(GetDlgItem(window, c.button));
      EXPECT_EQ(TextOf(GetDlgItem(window, c.resultBox)), c.result) << "53 bits would give " << c.doublePrecisionResult;
    }
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.ExitCode(), 0u);
}

// The lines of a probe's log that begin with the routine's name.
std::vector<std::string> LinesOf(const std::vector<std::string>& lines, const std::string& routine) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    if (line.rfind(routine + " ", 0) == 0) found.push_back(line);
  }
  return found;
}

TEST(ProbeProgram, TheExtendedModeHoldsFromTheStartOnAndExitCleanupRunsOnceAtTheEnd) {
  ProbeLog log;
  Program program(FLOWCALC_PROBE_EXE, {{L"FLOWCALC_PROBE_LOG", log.path()}});
  ASSERT_TRUE(program.started());
  HWND window = WaitForWindow(program.id(), L"FlowcalcWindow");
  ASSERT_NE(window, nullptr);
  for (int round = 0; round < 2; ++round) {
    for (const Conversion& c : kConversions) Click(GetDlgItem(window, c.button));
  }
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program.ExitCode(), 0u);

  // Right after the reset: control word 0x037F, no exception flag, the register stack empty. The window
  // made, with its large and small icon from the one 32 x 32 image. The same control word at every
  // click, before the conversion and after it; ExitCleanup once, at the end, when the window is gone.
  std::vector<std::string> expected = {"InitGlobals control=037F status=0000 tags=FFFF",
                                       "MainWindowCreated control=037F windows=1 big=32x32x32 small=16x16x32"};
  for (int round = 0; round < 2; ++round) {
    expected.insert(expected.end(),
                    {"CalcFlowFromVelocity control=037F", "CalcFlowFromVelocity returned control=037F",
                     "CalcVelocityFromFlow control=037F", "CalcVelocityFromFlow returned control=037F"});
  }
  expected.push_back("ExitCleanup windows=0");
  EXPECT_EQ(log.Lines(), expected);
}

// --- How it ends.

// The close box and Close in the system menu give the window SC_CLOSE. (Wine moves no pointer for mouse
// input that another process sends: the window tests click the close box themselves.)
enum class CloseBy { CloseMessage, CloseCommand, Esc, AltF4 };

void PrintTo(CloseBy by, std::ostream* out) {
  static const char* const kNames[] = {"CloseMessage", "CloseCommand", "Esc", "AltF4"};
  *out << kNames[static_cast<int>(by)];
}

class ProgramEndTest : public testing::TestWithParam<CloseBy> {};

TEST_P(ProgramEndTest, ClosingTheWindowEndsWithZeroAfterOneExitCleanup) {
  ProbeLog log;
  Program program(FLOWCALC_PROBE_EXE, {{L"FLOWCALC_PROBE_LOG", log.path()}});
  ASSERT_TRUE(program.started());
  HWND window = WaitForWindow(program.id(), L"FlowcalcWindow");
  ASSERT_NE(window, nullptr);
  HWND focus = FocusOf(window);
  ASSERT_EQ(GetDlgCtrlID(focus), kUpperBoreList);
  switch (GetParam()) {
    case CloseBy::CloseMessage: PostMessageW(window, WM_CLOSE, 0, 0); break;
    case CloseBy::CloseCommand: PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
    case CloseBy::Esc: PostMessageW(focus, WM_KEYDOWN, VK_ESCAPE, KeyData(VK_ESCAPE, false)); break;
    case CloseBy::AltF4: PostMessageW(focus, WM_SYSKEYDOWN, VK_F4, KeyData(VK_F4, true)); break;
  }
  EXPECT_EQ(program.ExitCode(), 0u);
  // Registered twice (by the start routine and again by the probe's MainWindowCreated), run once, last,
  // with no window of the program left.
  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(LinesOf(lines, "ExitCleanup"), std::vector<std::string>{"ExitCleanup windows=0"});
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "ExitCleanup windows=0");
}

INSTANTIATE_TEST_SUITE_P(Closes, ProgramEndTest,
                         testing::Values(CloseBy::CloseMessage, CloseBy::CloseCommand, CloseBy::Esc, CloseBy::AltF4));

// --- Fatal errors.

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

// The program's error box: unowned, titled "错误", the error text, the icon and one OK button. Returns
// the box, or nullptr when it does not come.
HWND ExpectErrorBox(const Program& program, const std::wstring& text) {
  HWND box = WaitForWindow(program.id(), L"#32770");
  EXPECT_NE(box, nullptr) << "no error box";
  if (box == nullptr) return nullptr;
  wchar_t title[64] = {};
  GetWindowTextW(box, title, 64);
  EXPECT_STREQ(title, L"错误");
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  EXPECT_EQ(TextOf(GetDlgItem(box, 0xFFFF)), text);
  std::vector<int> buttons;
  bool icon = false;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    if (ClassOf(child) == L"Button") buttons.push_back(GetDlgCtrlID(child));
    if (ClassOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      DWORD_PTR shown = 0;
      SendMessageTimeoutW(child, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &shown);
      icon = shown != 0;
    }
  }
  EXPECT_EQ(buttons, std::vector<int>{IDOK});
  EXPECT_TRUE(icon);
  return box;
}

void CloseBox(HWND box) {
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

struct FatalStart {
  const char* program;
  const wchar_t* text;
  bool initialised;  // the start got past RuntimeInit
};

void PrintTo(const FatalStart& start, std::ostream* out) {
  const std::string path = start.program;
  *out << path.substr(path.find_last_of('/') + 1);
}

class FatalStartTest : public testing::TestWithParam<FatalStart> {};

TEST_P(FatalStartTest, ShowsTheErrorBoxAndEndsWithMinusOneWithoutExitCleanup) {
  ProbeLog log;
  Program program(GetParam().program, {{L"FLOWCALC_PROBE_LOG", log.path()}});
  ASSERT_TRUE(program.started());
  HWND box = ExpectErrorBox(program, GetParam().text);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(ShownWindow(program.id(), L"FlowcalcWindow"), nullptr) << "no window is shown";
  CloseBox(box);
  EXPECT_EQ(program.ExitCode(), static_cast<DWORD>(-1));
  // RuntimeInit does not return when the definition cannot be read; LoadStartWindow raises its error
  // after ExitCleanup was registered, and ExitCleanup does not run.
  const std::vector<std::string> lines = log.Lines();
  EXPECT_EQ(LinesOf(lines, "InitGlobals").size(), GetParam().initialised ? 1u : 0u);
  EXPECT_TRUE(LinesOf(lines, "MainWindowCreated").empty());
  EXPECT_TRUE(LinesOf(lines, "ExitCleanup").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, FatalStartTest,
    testing::Values(FatalStart{FLOWCALC_EMPTY_DEFINITION_EXE, L"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n", true},
                    FatalStart{FLOWCALC_WITHOUT_START_WINDOW_EXE, L"运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n", true},
                    FatalStart{FLOWCALC_UNREADABLE_DEFINITION_EXE,
                               L"运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n", false}));

TEST(ProbeProgram, MemoryThatRunsOutInAClickStopsTheProgramWithTheErrorBox) {
  ProbeLog log;
  Program program(FLOWCALC_PROBE_EXE, {{L"FLOWCALC_PROBE_LOG", log.path()}, {L"FLOWCALC_PROBE_FAIL_MEMORY", L"1"}});
  ASSERT_TRUE(program.started());
  HWND window = WaitForWindow(program.id(), L"FlowcalcWindow");
  ASSERT_NE(window, nullptr);
  // The first request of the click is the copy of the velocity's text: four characters and the end.
  SetText(GetDlgItem(window, kVelocityInput), L"2.75");
  PostMessageW(GetDlgItem(window, kUpperButton), BM_CLICK, 0, 0);
  HWND box = ExpectErrorBox(program, L"运行时出错!\r\n\r\n错误信息：分配 5 字节内存失败!\r\n");
  ASSERT_NE(box, nullptr);

  // While the box is open, clicks on the buttons behind it run nothing.
  Click(GetDlgItem(window, kLowerButton));
  Click(GetDlgItem(window, kUpperButton));
  EXPECT_TRUE(IsWindow(box));
  EXPECT_EQ(TextOf(GetDlgItem(window, kFlowResult)), L"");
  EXPECT_EQ(TextOf(GetDlgItem(window, kVelocityResult)), L"");
  CloseBox(box);
  EXPECT_EQ(program.ExitCode(), static_cast<DWORD>(-1));

  // The click's routine stopped at the failed request; no routine ran after it, and no ExitCleanup.
  const std::vector<std::string> lines = log.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
            std::vector<std::string>{"CalcFlowFromVelocity control=037F"});
}

// The platform's own strings are memory requests too: a click that reads a megabyte of text from an input
// box, with no room for the copy, stops with the error box and the size of the request.
TEST(ProbeProgram, AStringThePlatformCannotMakeStopsTheProgramWithTheErrorBox) {
  ProbeLog log;
  Program program(FLOWCALC_PROBE_EXE,
                  {{L"FLOWCALC_PROBE_LOG", log.path()}, {L"FLOWCALC_PROBE_FAIL_MEMORY_OVER", L"1000000"}});
  ASSERT_TRUE(program.started());
  HWND window = WaitForWindow(program.id(), L"FlowcalcWindow");
  ASSERT_NE(window, nullptr);
  wintest::PutOnClipboard(L"1" + std::wstring(1 << 20, L'x'));
  DWORD_PTR pasted = 0;
  SendMessageTimeoutW(GetDlgItem(window, kVelocityInput), WM_PASTE, 0, 0, SMTO_ABORTIFHUNG, 5000, &pasted);
  PostMessageW(GetDlgItem(window, kUpperButton), BM_CLICK, 0, 0);
  HWND box = WaitForWindow(program.id(), L"#32770");
  ASSERT_NE(box, nullptr) << "no error box";
  // The text, as two UTF-16 units per character and the end, needs more than two megabytes.
  const std::wstring text = TextOf(GetDlgItem(box, 0xFFFF));
  std::wsmatch size;
  ASSERT_TRUE(std::regex_match(text, size, std::wregex(L"运行时出错!\r\n\r\n错误信息：分配 ([0-9]+) 字节内存失败!\r\n")))
      << text;
  EXPECT_GT(std::stoll(size[1].str()), 2ll << 20);
  CloseBox(box);
  EXPECT_EQ(program.ExitCode(), static_cast<DWORD>(-1));
  EXPECT_TRUE(LinesOf(log.Lines(), "ExitCleanup").empty());
}

}  // namespace

int main(int argc, char** argv) { return wintest::RunTestsInDesktop(argc, argv); }
