#pragma once
// What a decimal-number input box does with its text, apart from the window system: which typed
// characters it takes, and the text it holds after it loses the focus. Texts are code page 936
// byte strings.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Whether a typed character reaches the box. Control characters (below 32) keep their editing
// meaning; of the rest only the digits, "-" and "." pass. The code is a character code or a
// UTF-16 unit, so everything from 128 on is turned away.
bool NumberBoxAccepts(uint32_t code);

// The text that a box holding `text` shows after losing the focus: the number the text begins
// with, read without folding full-width forms, written in at most 13 significant digits, and the
// empty text for a zero or no number. None when that is exactly the text already there, so that
// the box, its caret and its selection stay untouched.
std::optional<std::string> RewrittenNumberText(std::string_view text);

}  // namespace platform
