#pragma once
// The edge between the system's texts (code page 936 byte strings) and the W API (UTF-16). Code page
// 936 is named explicitly, so the texts come out the same whatever the system's own code page is.
#include <string>
#include <string_view>

namespace platform::win {

std::wstring WideFromGbk(std::string_view text);

// The same into a caller's buffer, cut to its capacity (zero included), for where no memory may be
// asked for; returns the length written.
size_t WideFromGbk(std::string_view text, wchar_t* out, size_t capacity);
std::string GbkFromWide(std::wstring_view text);

// A new platform text (freed with FreeMemory) holding the GBK form, or none when it is empty.
char* NewGbkText(std::wstring_view text);

}  // namespace platform::win
