/*
 * Converts text between code page 936 bytes and UTF-16. The functions that return strings ask the
 * system for the length first, then fill a string of that size; the buffer version measures the
 * prefix that fits and converts it once.
 */
#include "platform/win/text_encoding.h"

#include <windows.h>

#include "platform/memory.h"

namespace platform::win {
namespace {
constexpr UINT kGbkCodePage = 936;
}

std::wstring WideFromGbk(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(kGbkCodePage, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(kGbkCodePage, 0, text.data(), size, wide.data(), length);
  return wide;
}

size_t WideFromGbk(std::string_view text, wchar_t* out, size_t capacity) {
  if (capacity == 0) return 0;
  // Each character of code page 936 is one UTF-16 unit: the first capacity - 1 characters fit.
  size_t cut = 0;
  // Capacity 3 leaves room for two units: with one ASCII letter and two double-byte characters,
  // cut stops at 3 bytes, between characters.
  for (size_t units = 0; cut < text.size() && units < capacity - 1; ++units) {
    const size_t step = IsDBCSLeadByteEx(kGbkCodePage, static_cast<BYTE>(text[cut])) ? 2 : 1;
    // A lead byte at the very end has no second byte and is left out.
    if (cut + step > text.size()) break;
    cut += step;
  }
  int length = 0;
  if (cut > 0) {
    length = MultiByteToWideChar(kGbkCodePage, 0, text.data(), static_cast<int>(cut), out,
                                 static_cast<int>(capacity - 1));
  }
  // A failed conversion gives length 0, so out is still terminated.
  out[length] = L'\0';
  return static_cast<size_t>(length);
}

std::string GbkFromWide(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(kGbkCodePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(kGbkCodePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

char* NewGbkText(std::wstring_view text) { return NewText(GbkFromWide(text)); }

}  // namespace platform::win
