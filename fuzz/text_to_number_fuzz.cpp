// What must hold for the text-to-number rule on every input:
// - no crash, no sanitizer report;
// - ToNumber is the plain reading of the text after a simple, separate folding;
// - for a text of ASCII bytes only, folding changes nothing;
// - ToSingle is the double narrowed, never a rounding of its own;
// - the plain reading agrees with a slow reference: the number cut to 24 digits by string
//   handling, rounded by the C library (strtod), with exact halves recognised through strtold in
//   the directed rounding modes and sent toward zero.
#include <bit>
#include <cfenv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

#include "calc/text_to_number.h"

namespace {

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the reference needs a long double that holds a 54-bit halfway point exactly");

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

void Check(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
  }
}

// The folding, written out as a copy: the text up to its first zero byte, each two-byte
// character (a byte of 0x80 or more and the byte after it) replaced as the table says.
std::string Fold(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      continue;
    }
    if (i + 1 == text.size()) break;  // a lone lead byte at the end is dropped
    const unsigned char trail = static_cast<unsigned char>(text[++i]);
    if (lead == 0xA1 && trail == 0xA1) {
      out += ' ';
    } else if (lead == 0xA1 && trail == 0xAB) {
      out += '~';
    } else if (lead == 0xA1 && (trail == 0xEE || trail == 0xEF)) {
      out += '*';
    } else if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
      out += static_cast<char>(trail - 0x80);
    } else {
      out += static_cast<char>(lead);
      out += static_cast<char>(trail);
    }
  }
  return out;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

template <class F>
auto InMode(int mode, F f) {
  std::fesetround(mode);
  auto r = f();
  std::fesetround(FE_TONEAREST);
  return r;
}

// The plain reading (no folding), step by step on strings.
double Reference(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  std::size_t i = 0;
  const auto at = [&](std::size_t j) { return j < text.size() ? text[j] : '\0'; };
  while (at(i) == ' ' || (at(i) >= '\t' && at(i) <= '\r')) ++i;
  bool negative = false;
  if (at(i) == '+' || at(i) == '-') negative = text[i++] == '-';
  std::string whole, fraction;
  while (Digit(at(i))) whole += text[i++];
  if (at(i) == '.' && (!whole.empty() || Digit(at(i + 1)))) {
    ++i;
    while (Digit(at(i))) fraction += text[i++];
  }
  if (whole.empty() && fraction.empty()) return 0.0;
  long exponent = 0;
  if (at(i) != '\0' && std::strchr("eEdD", at(i)) != nullptr) {
    std::size_t j = i + 1;
    bool exponent_negative = false;
    if (at(j) == '+' || at(j) == '-') exponent_negative = text[j++] == '-';
    if (Digit(at(j))) {
      long value = 0;
      while (Digit(at(j)) && value <= 5200) value = value * 10 + (text[j++] - '0');
      if (value > 5200) value = 5201;
      exponent = exponent_negative ? -value : value;
    }
  }

  // value = digits x 10^(exponent - fraction digits)
  std::string digits = whole + fraction;
  long long power = exponent - static_cast<long long>(fraction.size());
  digits.erase(0, digits.find_first_not_of('0'));
  if (digits.empty()) return negative ? -0.0 : 0.0;
  if (digits.size() > 24) {
    const bool up = digits[24] >= '5';
    power += static_cast<long long>(digits.size() - 24);
    digits.resize(24);
    if (up) {
      std::size_t k = digits.size();
      while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
      if (k == 0) {
        digits.insert(digits.begin(), '1');
      } else {
        ++digits[k - 1];
      }
    }
  }
  while (digits.back() == '0') {
    digits.pop_back();
    ++power;
  }

  double magnitude;
  if (power > 5200) {
    magnitude = HUGE_VAL;
  } else if (power < -5200) {
    magnitude = 0.0;
  } else {
    const std::string number = digits + "e" + std::to_string(power);
    const char* s = number.c_str();
    magnitude = std::strtod(s, nullptr);
    // An exact half needs 54 bits, which a 64-bit long double holds: exact when rounding down and
    // up agree, and then a half when it lies midway between the double below and the one above.
    const long double down = InMode(FE_DOWNWARD, [&] { return std::strtold(s, nullptr); });
    const long double up = InMode(FE_UPWARD, [&] { return std::strtold(s, nullptr); });
    const double below = InMode(FE_DOWNWARD, [&] { return std::strtod(s, nullptr); });
    const double above = std::nextafter(below, HUGE_VAL);
    if (down == up && std::isfinite(above) &&
        down == static_cast<long double>(below) + (static_cast<long double>(above) - below) / 2) {
      magnitude = below;
    }
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double number = calc::ToNumber(text);
  const double plain = calc::ReadNumber(text);
  const std::string folded = Fold(text);

  Check(Bits(number) == Bits(calc::ReadNumber(folded)), "ToNumber reads the folded text");
  bool ascii = true;
  for (unsigned char c : text) ascii = ascii && c < 0x80;
  if (ascii) Check(Bits(number) == Bits(plain), "ASCII text reads the same with folding");
  Check(Bits(calc::ToSingle(text)) == Bits(calc::NarrowToSingle(number)),
        "ToSingle narrows the double");
  Check(Bits(plain) == Bits(Reference(text)), "ReadNumber agrees with the reference");
  Check(Bits(number) == Bits(Reference(folded)), "ToNumber agrees with the reference");
  return 0;
}
