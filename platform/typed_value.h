#pragma once
// A value as the platform's commands take and return it: an 8-byte value and a 32-bit type code.
#include <cstdint>
#include <cstring>

namespace platform {

enum class ValueType : uint32_t {
  None = 0,
  Byte = 1,            // unsigned 8 bits
  Short = 2,           // signed 16 bits
  Int = 3,             // signed 32 bits
  Int64 = 4,
  Float = 5,
  Double = 6,
  Logical = 7,         // 32 bits, 0 is false
  DateTime = 8,        // days since 1899-12-30 as a double
  Text = 9,            // pointer to a zero-ended code page 936 string; 0 is "none"
  ByteArray = 10,      // pointer to platform-owned bytes
  RoutineAddress = 11, // 32-bit address on the target
};

struct TypedValue {
  uint64_t bits = 0;
  ValueType type = ValueType::None;
};

template <typename T>
inline uint64_t BitsOf(T value) {
  static_assert(sizeof(T) <= sizeof(uint64_t));
  uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof value);
  return bits;
}

template <typename T>
inline T ValueOf(uint64_t bits) {
  static_assert(sizeof(T) <= sizeof(uint64_t));
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

inline TypedValue MakeDouble(double v) { return {BitsOf(v), ValueType::Double}; }
inline TypedValue MakeFloat(float v) { return {BitsOf(v), ValueType::Float}; }
inline TypedValue MakeInt(int32_t v) { return {BitsOf(v), ValueType::Int}; }
inline TypedValue MakeInt64(int64_t v) { return {BitsOf(v), ValueType::Int64}; }
inline TypedValue MakeShort(int16_t v) { return {BitsOf(v), ValueType::Short}; }
inline TypedValue MakeByte(uint8_t v) { return {BitsOf(v), ValueType::Byte}; }
inline TypedValue MakeLogical(bool v) { return {BitsOf<int32_t>(v ? 1 : 0), ValueType::Logical}; }
inline TypedValue MakeDateTime(double days) { return {BitsOf(days), ValueType::DateTime}; }
inline TypedValue MakeText(const char* text) { return {BitsOf(text), ValueType::Text}; }

inline double GetDouble(TypedValue v) { return ValueOf<double>(v.bits); }
inline float GetFloat(TypedValue v) { return ValueOf<float>(v.bits); }
inline int32_t GetInt(TypedValue v) { return ValueOf<int32_t>(v.bits); }
inline int64_t GetInt64(TypedValue v) { return ValueOf<int64_t>(v.bits); }
inline int16_t GetShort(TypedValue v) { return ValueOf<int16_t>(v.bits); }
inline uint8_t GetByte(TypedValue v) { return ValueOf<uint8_t>(v.bits); }
inline const char* GetText(TypedValue v) { return ValueOf<const char*>(v.bits); }
// A text result that the caller owns and frees with FreeMemory.
inline char* TakeText(TypedValue v) { return ValueOf<char*>(v.bits); }

}  // namespace platform
