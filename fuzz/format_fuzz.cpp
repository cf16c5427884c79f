// Any double (the first 8 bytes, little-endian, zeros if fewer): "%.3f" and "%.13g" have their
// shape and agree with the exact model. A ninth byte, if present, picks one more precision that
// both conversions are checked at.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "calc/number_to_text.h"
#include "tests/calc/decimal_reference.h"

namespace {

[[noreturn]] void Fail(const char* what, std::uint64_t bits, int precision, const std::string& text,
                       const std::string& expected = "") {
  std::fprintf(stderr, "%s: 0x%016llX precision %d gave \"%s\"%s%s%s\n", what,
               static_cast<unsigned long long>(bits), precision, text.c_str(),
               expected.empty() ? "" : ", expected \"", expected.c_str(), expected.empty() ? "" : "\"");
  std::abort();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from position i on; returns where they end.
std::size_t SkipDigits(const std::string& text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

// -?(0|[1-9][0-9]*)(\.[0-9]{places})?, the point there exactly when places > 0
bool HasFixedShape(const std::string& text, int places) {
  std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
  const std::size_t digits = i;
  i = SkipDigits(text, i);
  if (i == digits || (text[digits] == '0' && i - digits > 1)) return false;
  if (places == 0) return i == text.size();
  if (i >= text.size() || text[i] != '.') return false;
  return SkipDigits(text, i + 1) == text.size() && text.size() - (i + 1) == static_cast<std::size_t>(places);
}

// -?(plain|d(\.d*[1-9])?e[+-]ddd): no trailing zero after a point, no bare point, at most
// `significant` significant digits, and the exponent form exactly when the exponent is below -4
// or not below `significant`.
bool HasGeneralShape(const std::string& text, int significant, bool negative) {
  if (text == "0") return !negative;
  std::size_t i = negative ? 1 : 0;
  if (negative != (text.size() > 0 && text[0] == '-')) return false;
  const std::size_t exponent_at = text.find('e');
  const std::string mantissa = text.substr(i, exponent_at == std::string::npos ? std::string::npos : exponent_at - i);
  const std::size_t point = mantissa.find('.');
  if (point != std::string::npos) {
    if (point + 1 == mantissa.size() || mantissa.back() == '0') return false;
    if (SkipDigits(mantissa, point + 1) != mantissa.size()) return false;
  }
  const std::size_t integer_end = point == std::string::npos ? mantissa.size() : point;
  if (integer_end == 0 || SkipDigits(mantissa, 0) != integer_end) return false;
  if (mantissa[0] == '0' && integer_end > 1) return false;

  // significant digits, and the decimal exponent of the first of them
  int first = -1, last = -1, position = 0;
  int exponent10 = 0;
  for (std::size_t k = 0; k < mantissa.size(); ++k) {
    if (mantissa[k] == '.') continue;
    if (mantissa[k] != '0') {
      if (first < 0) {
        first = position;
        // a digit k places into the integer part, or k - point places after the point
        const int at = static_cast<int>(k), end = static_cast<int>(integer_end);
        exponent10 = k < integer_end ? end - 1 - at : end - at;
      }
      last = position;
    }
    ++position;
  }
  if (first < 0) return false;  // only zero writes no nonzero digit
  if (last - first + 1 > significant) return false;

  if (exponent_at == std::string::npos) return exponent10 >= -4 && exponent10 < significant;
  if (integer_end != 1 || mantissa[0] == '0') return false;
  const std::string exponent = text.substr(exponent_at + 1);
  if (exponent.size() != 4 || (exponent[0] != '+' && exponent[0] != '-')) return false;
  if (SkipDigits(exponent, 1) != 4) return false;
  const int x = (exponent[0] == '-' ? -1 : 1) * std::atoi(exponent.c_str() + 1);
  return x < -4 || x >= significant;
}

void CheckSpecial(double value, std::uint64_t bits, int precision) {
  const bool negative = (bits >> 63) != 0;
  const char* fixed;
  const char* general;
  if (std::isinf(value)) {
    fixed = negative ? "-1.#IO" : "1.#IO";
    general = negative ? "-1.#INF" : "1.#INF";
  } else if (bits == 0xFFF8000000000000u) {
    fixed = "-1.#IO";
    general = "-1.#IND";
  } else {
    fixed = negative ? "-1.#QO" : "1.#QO";
    general = negative ? "-1.#QNAN" : "1.#QNAN";
  }
  const std::string f = calc::FormatFixed(value, precision);
  if (f != fixed) Fail("fixed special", bits, precision, f, fixed);
  const std::string g = calc::FormatGeneral(value, precision);
  if (g != general) Fail("general special", bits, precision, g, general);
}

void Check(double value, std::uint64_t bits, const reference::Model& model, int fixed_precision,
           int general_precision) {
  const std::string f = calc::FormatFixed(value, fixed_precision);
  if (!HasFixedShape(f, fixed_precision)) Fail("fixed shape", bits, fixed_precision, f);
  const std::string f_expected = reference::Fixed(model, fixed_precision);
  if (f != f_expected) Fail("fixed", bits, fixed_precision, f, f_expected);
  if ((f[0] == '-') != (value < 0)) Fail("fixed sign", bits, fixed_precision, f);

  const std::string g = calc::FormatGeneral(value, general_precision);
  const int significant = general_precision < 1 ? 1 : general_precision;
  if (!HasGeneralShape(g, significant, value < 0)) Fail("general shape", bits, general_precision, g);
  const std::string g_expected = reference::General(model, general_precision);
  if (g != g_expected) Fail("general", bits, general_precision, g, g_expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < 8 && i < size; ++i) bits |= std::uint64_t{data[i]} << (8 * i);
  const double value = std::bit_cast<double>(bits);
  const int extra_fixed = size > 8 ? data[8] : 3;
  const int extra_general = size > 8 ? data[8] % 24 : 13;

  if (!std::isfinite(value)) {
    CheckSpecial(value, bits, 3);
    CheckSpecial(value, bits, extra_fixed);
    return 0;
  }
  const reference::Model model = reference::ModelOf(value);
  Check(value, bits, model, 3, 13);
  if (size > 8) Check(value, bits, model, extra_fixed, extra_general);
  if (calc::FormatGeneral(value, 13).size() > 20) Fail("general length", bits, 13, calc::FormatGeneral(value, 13));
  return 0;
}
