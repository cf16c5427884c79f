#pragma once
// The edge between the system's texts (code page 936 byte strings) and the W API (UTF-16). Code page
// 936 is named explicitly, so the texts come out the same whatever the system's own code page is.
#include <string>
#include <string_view>

namespace platform::win {

std::wstring WideFromGbk(std::string_view text);
std::string GbkFromWide(std::wstring_view text);

// A new platform text (freed with FreeMemory) holding the GBK form, or none when it is empty.
char* NewGbkText(std::wstring_view text);

}  // namespace platform::win
