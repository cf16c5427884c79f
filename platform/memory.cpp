/*
 * Wraps malloc and free so that a failed request ends the program instead of returning null to the
 * caller.
 */
#include "platform/memory.h"

#include <cstdlib>
#include <cstring>

#include "platform/fatal_error.h"

namespace platform {
namespace {
AllocationFailureHook g_failureHook = nullptr;
}

void SetAllocationFailureHook(AllocationFailureHook hook) { g_failureHook = hook; }

void* AllocateMemory(size_t size) {
  // malloc(0) may return null, which would pass for a failure, so one byte is requested instead.
  // The hook and the message still get the original size.
  void* block = (g_failureHook != nullptr && g_failureHook(size)) ? nullptr : std::malloc(size == 0 ? 1 : size);
  if (block == nullptr) RaiseFatalError(AllocationFailureMessage(size).CStr(), 0);
  return block;
}

void FreeMemory(void* block) { std::free(block); }

char* NewText(std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  char* text = static_cast<char*>(AllocateMemory(bytes.size() + 1));
  std::memcpy(text, bytes.data(), bytes.size());
  text[bytes.size()] = '\0';
  return text;
}

}  // namespace platform
