#include "calc/number_to_text.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace calc {
namespace {

constexpr std::uint64_t kSignBit = 0x8000000000000000u;
constexpr std::uint64_t kExponentBits = 0x7FF0000000000000u;
constexpr std::uint64_t kFractionBits = 0x000FFFFFFFFFFFFFu;
// What an invalid operation yields on x86: sign and quiet bit set, nothing else.
constexpr std::uint64_t kDefaultNaN = 0xFFF8000000000000u;

// A nonzero value as 0.d1d2...dn x 10^exponent, n <= 17 with no trailing zero; n = 0 is zero.
struct DecimalForm {
  char digits[17];
  int count;
  int exponent;
};

// The correctly rounded 17 significant digits of a finite positive value.
DecimalForm SeventeenDigits(double magnitude) {
  // "d.dddddddddddddddde+XX", the exponent two or three digits: 24 characters at most.
  char text[32];
  const char* end =
      std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, 16).ptr;
  DecimalForm form;
  form.digits[0] = text[0];
  std::memcpy(form.digits + 1, text + 2, 16);
  const char* p = text + 19;
  const bool negative_exponent = *p == '-';
  int exponent = 0;
  for (++p; p < end; ++p) exponent = exponent * 10 + (*p - '0');
  form.exponent = (negative_exponent ? -exponent : exponent) + 1;
  int count = 17;
  while (form.digits[count - 1] == '0') --count;
  form.count = count;
  return form;
}

// The second rounding: keeps the first `places` digits of the form (none if places < 0) and adds
// one unit to the last kept if the next digit is 5 or more. Trailing zeros are dropped again.
void RoundTo(DecimalForm& form, int places) {
  if (places >= form.count) return;
  if (places < 0) {
    form.count = 0;
    return;
  }
  int count = places;
  if (form.digits[places] >= '5') {
    // the nines that the carry passes through become trailing zeros, and go
    while (count > 0 && form.digits[count - 1] == '9') --count;
    if (count == 0) {
      form.digits[0] = '1';
      count = 1;
      ++form.exponent;
    } else {
      ++form.digits[count - 1];
    }
  } else {
    while (count > 0 && form.digits[count - 1] == '0') --count;
  }
  form.count = count;
}

int ClampPrecision(int precision) {
  return precision < 0 ? 0 : precision > kMaxPrecision ? kMaxPrecision : precision;
}

void AppendLiteral(std::string& out, const char* text) { out.append(text, std::strlen(text)); }

// Infinities and NaNs: the text of the fixed or the general column.
void AppendSpecial(std::string& out, std::uint64_t bits, bool general) {
  const bool negative = (bits & kSignBit) != 0;
  const char* text;
  if ((bits & kFractionBits) == 0) {
    text = general ? (negative ? "-1.#INF" : "1.#INF") : (negative ? "-1.#IO" : "1.#IO");
  } else if (bits == kDefaultNaN) {
    text = general ? "-1.#IND" : "-1.#IO";
  } else {
    text = general ? (negative ? "-1.#QNAN" : "1.#QNAN") : (negative ? "-1.#QO" : "1.#QO");
  }
  AppendLiteral(out, text);
}

// Grows out by length characters, all '0', and returns where they start.
char* Extend(std::string& out, std::size_t length) {
  const std::size_t start = out.size();
  out.append(length, '0');
  return out.data() + start;
}

}  // namespace

void AppendFixed(std::string& out, double value, int precision) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  if ((bits & kExponentBits) == kExponentBits) {
    AppendSpecial(out, bits, false);
    return;
  }
  const int places = ClampPrecision(precision);
  const bool negative = (bits & kSignBit) != 0;
  const std::uint64_t magnitude = bits & ~kSignBit;
  if (magnitude == 0) {
    // zero of either sign: "0", then the point and the zeros
    char* p = Extend(out, places > 0 ? places + 2 : 1);
    if (places > 0) p[1] = '.';
    return;
  }
  DecimalForm form = SeventeenDigits(std::bit_cast<double>(magnitude));
  RoundTo(form, form.exponent + places);

  // Rounding leaves no digit beyond the last decimal place: count <= exponent + places.
  const int integer_digits = form.count > 0 && form.exponent > 0 ? form.exponent : 0;
  const std::size_t length =
      (negative ? 1 : 0) + (integer_digits > 0 ? integer_digits : 1) + (places > 0 ? places + 1 : 0);
  char* p = Extend(out, length);
  if (negative) *p++ = '-';
  if (integer_digits > 0) {
    std::memcpy(p, form.digits, form.count < integer_digits ? form.count : integer_digits);
    p += integer_digits;
  } else {
    ++p;  // the "0" before the point
  }
  if (places == 0) return;
  *p++ = '.';
  // digit i of the form is decimal place i - exponent + 1 (p[0] is the first place)
  if (form.count > integer_digits) {
    std::memcpy(p + (integer_digits - form.exponent), form.digits + integer_digits,
                form.count - integer_digits);
  }
}

void AppendGeneral(std::string& out, double value, int precision) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  if ((bits & kExponentBits) == kExponentBits) {
    AppendSpecial(out, bits, true);
    return;
  }
  const std::uint64_t magnitude = bits & ~kSignBit;
  if (magnitude == 0) {
    out.push_back('0');
    return;
  }
  const int significant = precision < 1 ? 1 : ClampPrecision(precision);
  DecimalForm form = SeventeenDigits(std::bit_cast<double>(magnitude));
  RoundTo(form, significant);  // keeps at least one digit, so never zero

  const bool negative = (bits & kSignBit) != 0;
  const int count = form.count;
  const int x = form.exponent - 1;  // the value is d.ddd x 10^x
  if (negative) out.push_back('-');
  if (x < -4 || x >= significant) {
    char* p = Extend(out, 1 + (count > 1 ? count : 0) + 5);
    *p++ = form.digits[0];
    if (count > 1) {
      *p++ = '.';
      std::memcpy(p, form.digits + 1, count - 1);
      p += count - 1;
    }
    *p++ = 'e';
    *p++ = x < 0 ? '-' : '+';
    const int e = x < 0 ? -x : x;  // at most 324
    p[0] = static_cast<char>('0' + e / 100);
    p[1] = static_cast<char>('0' + e / 10 % 10);
    p[2] = static_cast<char>('0' + e % 10);
  } else if (x >= 0) {
    const int integer_digits = x + 1;
    if (count <= integer_digits) {
      char* p = Extend(out, integer_digits);
      std::memcpy(p, form.digits, count);
    } else {
      char* p = Extend(out, count + 1);
      std::memcpy(p, form.digits, integer_digits);
      p[integer_digits] = '.';
      std::memcpy(p + integer_digits + 1, form.digits + integer_digits, count - integer_digits);
    }
  } else {
    // "0.", then -x - 1 zeros, then the digits
    char* p = Extend(out, 1 - x + count);
    p[1] = '.';
    std::memcpy(p + 1 - x, form.digits, count);
  }
}

std::string FormatFixed(double value, int precision) {
  std::string text;
  AppendFixed(text, value, precision);
  return text;
}

std::string FormatGeneral(double value, int precision) {
  std::string text;
  AppendGeneral(text, value, precision);
  return text;
}

}  // namespace calc
