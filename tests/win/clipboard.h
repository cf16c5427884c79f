#pragma once
// The clipboard's Unicode text, as a paste takes it and a copy leaves it.
#include <windows.h>

#include <string>

namespace wintest {

void PutOnClipboard(const std::wstring& text);
std::wstring ClipboardText();

}  // namespace wintest
