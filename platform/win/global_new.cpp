// Every request through new in the program, the standard containers' among them, is one of the
// platform's memory requests: one that cannot be met ends the program with the allocation message
// and its size, as a request of AllocateMemory does, instead of an exception that no window
// procedure could let through.
#include <cstddef>
#include <new>

#include "platform/memory.h"

void* operator new(std::size_t size) { return platform::AllocateMemory(size); }
void* operator new[](std::size_t size) { return platform::AllocateMemory(size); }
void operator delete(void* block) noexcept { platform::FreeMemory(block); }
void operator delete[](void* block) noexcept { platform::FreeMemory(block); }
void operator delete(void* block, std::size_t) noexcept { platform::FreeMemory(block); }
void operator delete[](void* block, std::size_t) noexcept { platform::FreeMemory(block); }
