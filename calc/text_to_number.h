#pragma once
// The one rule by which a text becomes a number anywhere in the calculator.
// A text is a code page 936 byte string; it ends at its first zero byte or at the end of the view.
#include <string_view>

namespace calc {

// The reading without folding of full-width forms, as the input boxes' rewrite uses it:
// white space, the longest leading decimal number, 24 significant digits, the nearest double
// with exact halves toward zero. A text without a number gives positive zero.
double ReadNumber(std::string_view text);

// Folds the full-width GBK forms to ASCII first, then reads as ReadNumber does.
double ToNumber(std::string_view text);

// ToNumber, then rounded to the nearest float (ties to even).
float ToSingle(std::string_view text);

// A double rounded to the nearest float, ties to even; beyond the float range an infinity.
float NarrowToSingle(double value);

}  // namespace calc
