#pragma once
// The platform's memory: every request that cannot be met ends the program through the fatal error
// "分配 %d 字节内存失败!". Texts handed to the program are allocated here and freed with FreeMemory.
#include <cstddef>
#include <string_view>

namespace platform {

void* AllocateMemory(size_t size);
void FreeMemory(void* block);

// A new zero-ended copy of the bytes, or none (nullptr) when they are empty.
char* NewText(std::string_view bytes);

// For tests only: when set, a request for which the hook answers true fails as if memory had run out.
using AllocationFailureHook = bool (*)(size_t size);
void SetAllocationFailureHook(AllocationFailureHook hook);

}  // namespace platform
