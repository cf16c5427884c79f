// The program's own routines for the test programs, as the program has them, each also reporting that
// it ran: a line in the file that the environment variable FLOWCALC_PROBE_LOG names, with the
// floating-point state it found. The routine table binds them as the program's table binds its own.
//
// With FLOWCALC_PROBE_FAIL_MEMORY set, the upper button's click makes every memory request of the
// platform fail from then on, before the conversion runs. With FLOWCALC_PROBE_FAIL_MEMORY_OVER set to a
// number of bytes, every request larger than that fails from the start.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <span>
#include <string>

#include "app/program_start.h"
#include "calc/conversion_routines.h"
#include "calc/fpu_mode.h"
#include "platform/memory.h"
#include "platform/runtime.h"
#include "ui/main_window_ids.h"

namespace {

// The x87 environment as FNSTENV stores it in 32-bit protected mode.
struct FpuEnvironment {
  uint32_t control;
  uint32_t status;
  uint32_t tags;
  uint32_t rest[4];
};

// Reads the environment and loads it back: FNSTENV masks every exception after storing.
FpuEnvironment CurrentFpuEnvironment() {
  FpuEnvironment environment;
  asm volatile("fnstenv %0\n\tfldenv %0" : "=m"(environment));
  return environment;
}

std::string Hex(uint32_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(value & 0xFFFF));
  return text;
}

bool EnvironmentHas(const wchar_t* name) { return GetEnvironmentVariableW(name, nullptr, 0) != 0; }

size_t g_failOver = 0;

void FailRequestsOverGivenSize() {
  wchar_t value[32] = {};
  const DWORD length = GetEnvironmentVariableW(L"FLOWCALC_PROBE_FAIL_MEMORY_OVER", value, 32);
  if (length == 0 || length >= 32) return;
  g_failOver = static_cast<size_t>(std::wcstoull(value, nullptr, 10));
  platform::SetAllocationFailureHook([](size_t size) { return size > g_failOver; });
}

void Report(const std::string& line) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"FLOWCALC_PROBE_LOG", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

std::string ControlWord() { return "control=" + Hex(calc::FpuControlWord()); }

struct ProgramWindows {
  int count = 0;
  HWND last = nullptr;
};

BOOL CALLBACK CountProgramWindow(HWND window, LPARAM data) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  if (std::wstring(name) == L"FlowcalcWindow") {
    auto* windows = reinterpret_cast<ProgramWindows*>(data);
    ++windows->count;
    windows->last = window;
  }
  return TRUE;
}

// The program's windows that this thread still has.
ProgramWindows WindowsLeft() {
  ProgramWindows windows;
  EnumThreadWindows(GetCurrentThreadId(), CountProgramWindow, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

// The size of one of the window's icons, "none" without one. Asked here, inside the program: Wine
// answers WM_GETICON from another process with nothing.
std::string IconSize(HWND window, WPARAM which) {
  HICON icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return "none";
  BITMAP colour{};
  GetObjectW(info.hbmColor, sizeof colour, &colour);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return std::to_string(colour.bmWidth) + "x" + std::to_string(colour.bmHeight) + "x" +
         std::to_string(colour.bmBitsPixel);
}

void FlowFromVelocity() {
  Report("CalcFlowFromVelocity " + ControlWord());
  if (EnvironmentHas(L"FLOWCALC_PROBE_FAIL_MEMORY")) platform::SetAllocationFailureHook([](size_t) { return true; });
  calc::CalcFlowFromVelocity();
  Report("CalcFlowFromVelocity returned " + ControlWord());
}

void VelocityFromFlow() {
  Report("CalcVelocityFromFlow " + ControlWord());
  calc::CalcVelocityFromFlow();
  Report("CalcVelocityFromFlow returned " + ControlWord());
}

constexpr platform::NamedRoutine kRoutines[] = {
    {ui::kMainWindowCreated, app::MainWindowCreated},
    {ui::kCalcFlowFromVelocity, FlowFromVelocity},
    {ui::kCalcVelocityFromFlow, VelocityFromFlow},
};

}  // namespace

namespace app {

void InitGlobals() {
  // Taken first: the start routine's reset has just run.
  const FpuEnvironment fpu = CurrentFpuEnvironment();
  Report("InitGlobals control=" + Hex(fpu.control) + " status=" + Hex(fpu.status) + " tags=" + Hex(fpu.tags));
  FailRequestsOverGivenSize();
}

void ExitCleanup() { Report("ExitCleanup windows=" + std::to_string(WindowsLeft().count)); }

void MainWindowCreated() {
  const ProgramWindows windows = WindowsLeft();
  Report("MainWindowCreated " + ControlWord() + " windows=" + std::to_string(windows.count) +
         " big=" + IconSize(windows.last, ICON_BIG) + " small=" + IconSize(windows.last, ICON_SMALL));
  // A second registration leaves the end-routine list as it is.
  platform::NotifyRuntime(platform::kServiceRegisterEndRoutine, ExitCleanup);
}

}  // namespace app

std::span<const platform::NamedRoutine> platform::CompiledRoutines() { return kRoutines; }
