// NotifyRuntime: the start-up services of the runtime by code.
#include <windows.h>

#include <string>

#include "platform/runtime.h"

namespace platform {
namespace {

// The folder that holds the program file becomes the current directory.
void MakeProgramFolderCurrent() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return;
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return;
  path.resize(slash == 2 && path[1] == L':' ? slash + 1 : slash);  // "C:\" keeps its backslash
  SetCurrentDirectoryW(path.c_str());
}

void RuntimeInit() {
  ReadDefinition(CompiledDefinition(), CompiledRoutines());
  MakeProgramFolderCurrent();
}

}  // namespace

void NotifyRuntime(int32_t service, Routine routine) {
  switch (service) {
    case kServiceRuntimeInit: RuntimeInit(); break;
    case kServiceRegisterEndRoutine: RegisterEndRoutine(routine); break;
    default: break;
  }
}

}  // namespace platform
