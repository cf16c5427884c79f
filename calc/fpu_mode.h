#pragma once
// The x87 unit's mode, on which the conversions' 64-bit-significand steps depend.
#include <cstdint>

#if !defined(__i386__) && !defined(__x86_64__)
#error "the conversions compute with the x87 unit's 64-bit significand"
#endif

namespace calc {

// 64-bit significand, round to nearest (ties to even), all six exceptions masked.
inline constexpr uint16_t kExtendedPrecisionControlWord = 0x037F;
// As kExtendedPrecisionControlWord, with the significand cut to 53 bits.
inline constexpr uint16_t kDoublePrecisionControlWord = 0x027F;

inline uint16_t FpuControlWord() {
  uint16_t word;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

inline void SetFpuControlWord(uint16_t word) { asm volatile("fldcw %0" : : "m"(word)); }

// Re-initialises the unit: control word 0x037F, exception flags clear, register stack empty.
inline void ResetFpu() { asm volatile("fninit"); }

}  // namespace calc
