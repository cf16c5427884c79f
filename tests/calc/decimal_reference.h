#pragma once
// A slow, plainly exact model of the number-to-text rule, to check the formatter against: the exact
// decimal value of the double by big-integer arithmetic, rounded to 17 significant digits (an exact
// half to the even digit), then rounded again on digit strings to the place that the conversion asks
// for. Finite values only; it shares no code with the formatter.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace reference {

// The value 0.digits x 10^exponent; digits has no leading or trailing zero and is empty for zero.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

// The exact decimal value of |x|.
inline Decimal ExactDecimal(double x) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const int biased = static_cast<int>(bits >> 52 & 0x7FF);
  std::uint64_t mantissa = bits & 0x000FFFFFFFFFFFFFu;
  int binary_exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    binary_exponent = biased - 1075;
  }
  if (mantissa == 0) return {};

  // |x| = mantissa * 2^binary_exponent, as an integer in base 10^9 (least significant limb first)
  // over 10^decimals: 2^-k = 5^k / 10^k.
  constexpr std::uint32_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs;
  for (; mantissa != 0; mantissa /= kBase) limbs.push_back(static_cast<std::uint32_t>(mantissa % kBase));
  const auto multiply = [&](std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs) {
      const std::uint64_t t = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(t % kBase);
      carry = t / kBase;
    }
    for (; carry != 0; carry /= kBase) limbs.push_back(static_cast<std::uint32_t>(carry % kBase));
  };
  int decimals = 0;
  if (binary_exponent >= 0) {
    for (int left = binary_exponent; left > 0; left -= 30) multiply(std::uint32_t{1} << std::min(left, 30));
  } else {
    decimals = -binary_exponent;
    for (int left = decimals; left > 0; left -= 13) {
      std::uint32_t power = 1;
      for (int i = std::min(left, 13); i > 0; --i) power *= 5;
      multiply(power);
    }
  }

  std::string text = std::to_string(limbs.back());
  for (auto limb = limbs.rbegin() + 1; limb != limbs.rend(); ++limb) {
    const std::string part = std::to_string(*limb);
    text += std::string(9 - part.size(), '0') + part;
  }
  Decimal exact;
  exact.exponent = static_cast<int>(text.size()) - decimals;
  text.erase(text.find_last_not_of('0') + 1);
  exact.digits = text;
  return exact;
}

// Adds one unit in the last place of a digit string; true when the carry ran out of the front,
// leaving "1" followed by zeros, one digit longer.
inline bool Increment(std::string& digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

struct Model {
  bool negative = false;  // x < 0
  Decimal form;           // the 17-digit form
  bool was_half = false;  // the exact value lay exactly halfway between two 17-digit forms
};

inline Model ModelOf(double x) {
  Model model;
  model.negative = x < 0;
  Decimal exact = ExactDecimal(x);
  model.form = exact;
  std::string& digits = model.form.digits;
  if (digits.size() > 17) {
    // trailing zeros are gone, so the rest after the 18th digit is nonzero iff there is any
    const char next = digits[17];
    model.was_half = next == '5' && digits.size() == 18;
    const bool up = next > '5' || (next == '5' && (digits.size() > 18 || (digits[16] - '0') % 2 == 1));
    digits.resize(17);
    if (up && Increment(digits)) {
      digits.resize(17);
      ++model.form.exponent;
    }
    digits.erase(digits.find_last_not_of('0') + 1);
  }
  return model;
}

// "%.<precision>f": the form scaled by 10^(precision + 1) and cut to an integer S; its last digit
// is the one after the last place, which decides the second rounding of S / 10.
inline std::string Fixed(const Model& model, int precision) {
  const Decimal& form = model.form;
  std::string scaled = "0";
  if (!form.digits.empty()) {
    const int length = static_cast<int>(form.digits.size());
    const int shift = form.exponent - length + precision + 1;
    if (shift >= 0) {
      scaled = form.digits + std::string(shift, '0');
    } else if (length + shift > 0) {
      scaled = form.digits.substr(0, length + shift);
    }
  }
  const char next = scaled.back();
  scaled.pop_back();
  if (scaled.empty()) scaled = "0";
  if (next >= '5') Increment(scaled);
  if (static_cast<int>(scaled.size()) < precision + 1) {
    scaled.insert(0, precision + 1 - scaled.size(), '0');
  }
  if (precision > 0) scaled.insert(scaled.size() - precision, 1, '.');
  return (model.negative ? "-" : "") + scaled;
}

inline void DropTrailingZeros(std::string& text) {
  if (text.find('.') == std::string::npos) return;
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
}

// "%.<precision>g" with a three-digit exponent.
inline std::string General(const Model& model, int precision) {
  if (model.form.digits.empty()) return "0";
  const int significant = std::max(precision, 1);
  std::string digits = model.form.digits.substr(0, significant + 1);
  digits.resize(significant + 1, '0');
  const char next = digits.back();
  digits.pop_back();
  int exponent = model.form.exponent;
  if (next >= '5' && Increment(digits)) {
    digits.pop_back();
    ++exponent;
  }
  const int x = exponent - 1;
  std::string text;
  if (x < -4 || x >= significant) {
    text = digits.substr(0, 1) + "." + digits.substr(1);
    DropTrailingZeros(text);
    const std::string magnitude = std::to_string(x < 0 ? -x : x);
    text += std::string("e") + (x < 0 ? "-" : "+") + std::string(3 - magnitude.size(), '0') + magnitude;
  } else if (x >= 0) {
    text = digits.substr(0, x + 1) + "." + digits.substr(x + 1);
    DropTrailingZeros(text);
  } else {
    text = "0." + std::string(-x - 1, '0') + digits;
    DropTrailingZeros(text);
  }
  return (model.negative ? "-" : "") + text;
}

inline std::string Fixed(double x, int precision) { return Fixed(ModelOf(x), precision); }
inline std::string General(double x, int precision) { return General(ModelOf(x), precision); }

}  // namespace reference
