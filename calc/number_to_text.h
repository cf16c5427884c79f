#pragma once
// The one rule by which a double becomes text under a printf-style conversion: the value is first
// rounded to 17 significant digits, and that form again, an exact half upward, to the place that the
// conversion asks for. Infinities and NaNs have texts of their own; a negative zero loses its sign.
//
// Only the places that the 17-digit form gives are digits; any place beyond them is a zero.
// A value exactly halfway between two 17-digit forms takes the one whose last digit is even.
#include <string>

namespace calc {

// Precisions beyond this are taken as this (and a negative one as 0). From 340 decimals on every
// digit of the 17-digit form of any double is shown, so further places only add zeros.
inline constexpr int kMaxPrecision = 400;

// "%.<precision>f": appends the text to out. A value below zero keeps its "-" even when it
// rounds to zero ("-0.000"); precision 0 writes no point. Infinities and NaNs give
// "1.#IO", "-1.#IO", "1.#QO" or "-1.#QO", whatever the precision; the NaN that an invalid
// operation yields on x86 (bits 0xFFF8000000000000) gives "-1.#IO".
void AppendFixed(std::string& out, double value, int precision);

// "%.<precision>g", with a three-digit exponent ("1e+020", "1e-005"): appends the text to out.
// A precision of 0 counts as 1. Trailing zeros after the point and a bare point are dropped.
// Infinities and NaNs give "1.#INF", "-1.#INF", "1.#QNAN", "-1.#QNAN", or "-1.#IND" for the
// NaN with bits 0xFFF8000000000000, whatever the precision.
void AppendGeneral(std::string& out, double value, int precision);

std::string FormatFixed(double value, int precision);
std::string FormatGeneral(double value, int precision);

}  // namespace calc
