#include "calc/number_to_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/calc/decimal_reference.h"

namespace {

using calc::FormatFixed;
using calc::FormatGeneral;

// Doubles are given by their bits, so that each case names exactly one value.
struct Case {
  std::uint64_t bits;
  int precision;
  const char* text;
};

std::string Hex(std::uint64_t bits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(bits));
  return text;
}

const Case kThreeDecimals[] = {
    {0x0000000000000000, 3, "0.000"},
    {0x8000000000000000, 3, "0.000"},  // -0 loses its sign
    {0x3FF0000000000000, 3, "1.000"},
    {0x3FD3333333333333, 3, "0.300"},
    {0xBF3A36E2EB1C432D, 3, "-0.000"},  // nearest -0.0004: rounds to zero, keeps the "-"
    {0xBF40624DD2F1A9FC, 3, "-0.001"},  // nearest -0.0005, just beyond it
    {0x3F43A92A30553261, 3, "0.001"},   // nearest 0.0006
    {0x3FB0000000000000, 3, "0.063"},   // 0.0625, exactly halfway: up, not to even
    {0x3FBF9DB22D0E5604, 3, "0.124"},   // nearest 0.1235, form "1235": up, where one rounding stays
    {0x40F9EEF8A1CAC083, 3, "106223.540"},  // form "1062235395"
    {0x4023FFBE76C8B439, 3, "9.999"},        // nearest 9.9995, form "99994999999999994"
    {0x40F869FFFDF3B646, 3, "100000.000"},   // nearest 99999.9995: the carry adds a digit
    {0x408F3FFF2E48E8A7, 3, "1000.000"},     // nearest 999.9996
    {0x43B0000000000000, 3, "1152921504606847000.000"},  // 2^60: zeros beyond 17 digits
    {0x42DC12218377DE6B, 3, "123456789012345.670"},      // 123456789012345.671875
    {0x48C616B31D1C8001, 3, "3848389171073778900000000000000000000000000.000"},
    {0xC8C616B31D1C8001, 3, "-3848389171073778900000000000000000000000000.000"},
    {0x0000000000000001, 3, "0.000"},   // the smallest subnormal
    {0x8000000000000001, 3, "-0.000"},
    // other precisions by the same rule
    {0x3FE0000000000000, 0, "1"},  // 0.5: an exact half goes up, and no point
    {0x4004000000000000, 0, "3"},  // 2.5
    {0x3FD3333333333333, 0, "0"},
    {0xBFD3333333333333, 0, "-0"},
    {0x3FD0000000000000, 1, "0.3"},                     // 0.25
    {0x3FB999999999999A, 20, "0.10000000000000001000"},  // 0.1: 17 digits, then zeros
    {0x42AC32961D1F76E0, 3, "15501796216763.438"},       // exactly halfway at 17 digits: to even
};

const Case kGeneral13[] = {
    {0x3FD3333333333333, 13, "0.3"},
    {0x3FE0000000000000, 13, "0.5"},
    {0xC004000000000000, 13, "-2.5"},
    {0x0000000000000000, 13, "0"},
    {0x8000000000000000, 13, "0"},
    {0x3F1A36E2EB1C432D, 13, "0.0001"},
    {0x3EE4F8B588E368F1, 13, "1e-005"},
    {0x4415AF1D78B58C40, 13, "1e+020"},
    {0x4271F71FB04CB000, 13, "1234567890123"},
    {0x42A674E79C5FE400, 13, "1.234567890123e+013"},
    {0x42D6BCC41E8FFFC0, 13, "1e+014"},            // 99999999999999: the carry moves to the exponent form
    {0x42A2309CE53FFF00, 13, "1e+013"},            // 9999999999999.5
    {0x3F1A36E2EB1C4205, 13, "0.0001"},            // 0.000099999999999996: the carry leaves the exponent form
    {0x40A2178B51FB23BC, 13, "2315.772109841"},    // nearest 2315.7721098405, form "23157721098405"
    {0x7FEFFFFFFFFFFFFF, 13, "1.797693134862e+308"},
    {0xFFEFFFFFFFFFFFFF, 13, "-1.797693134862e+308"},
    {0x0000000000000001, 13, "4.940656458412e-324"},
    {0x01A56E1FC2F8F359, 13, "1e-300"},
    // other precisions by the same rule
    {0x3FB999999999999A, 17, "0.10000000000000001"},
    {0x3FB999999999999A, 20, "0.10000000000000001"},
    {0x43ABC16D674EC800, 20, "1000000000000000000"},  // 10^18 below the precision: plain
    {0x43ABC16D674EC800, 17, "1e+018"},
    {0x4004000000000000, 1, "3"},  // 2.5: an exact half goes up
    {0x4004000000000000, 0, "3"},  // precision 0 counts as 1
    {0x40A2178B51FB23BC, 4, "2316"},
    {0x40A2178B51FB23BC, 3, "2.32e+003"},
};

TEST(NumberToText, FixedCases) {
  for (const Case& c : kThreeDecimals) {
    EXPECT_EQ(FormatFixed(std::bit_cast<double>(c.bits), c.precision), c.text)
        << Hex(c.bits) << " precision " << c.precision;
  }
}

TEST(NumberToText, GeneralCases) {
  for (const Case& c : kGeneral13) {
    EXPECT_EQ(FormatGeneral(std::bit_cast<double>(c.bits), c.precision), c.text)
        << Hex(c.bits) << " precision " << c.precision;
  }
}

TEST(NumberToText, LargestDoubleInFull) {
  const std::string digits = "17976931348623157" + std::string(292, '0');
  EXPECT_EQ(FormatFixed(std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFF}), 3), digits + ".000");
  EXPECT_EQ(FormatFixed(std::bit_cast<double>(std::uint64_t{0xFFEFFFFFFFFFFFFF}), 3), "-" + digits + ".000");
  EXPECT_EQ(FormatFixed(std::bit_cast<double>(std::uint64_t{0x7FEFFFFFFFFFFFFF}), 3).size(), 313u);
}

TEST(NumberToText, SmallestSubnormalAtTheWidestPrecision) {
  const std::string expected =
      "0." + std::string(323, '0') + "49406564584124654" + std::string(calc::kMaxPrecision - 340, '0');
  EXPECT_EQ(FormatFixed(std::bit_cast<double>(std::uint64_t{1}), calc::kMaxPrecision), expected);
}

TEST(NumberToText, PrecisionOutOfRangeIsClamped) {
  const double tiny = std::bit_cast<double>(std::uint64_t{1});
  EXPECT_EQ(FormatFixed(tiny, 100000), FormatFixed(tiny, calc::kMaxPrecision));
  EXPECT_EQ(FormatFixed(2.5, -1), "3");
  EXPECT_EQ(FormatGeneral(2.5, -5), "3");
  EXPECT_EQ(FormatGeneral(1e300, 100000), FormatGeneral(1e300, calc::kMaxPrecision));
}

struct Special {
  std::uint64_t bits;
  const char* fixed;
  const char* general;
};

TEST(NumberToText, InfinitiesAndNaNs) {
  const Special specials[] = {
      {0x7FF0000000000000, "1.#IO", "1.#INF"},
      {0xFFF0000000000000, "-1.#IO", "-1.#INF"},
      {0xFFF8000000000000, "-1.#IO", "-1.#IND"},  // what an invalid operation yields on x86
      {0x7FF8000000000000, "1.#QO", "1.#QNAN"},
      {0x7FF0000000000001, "1.#QO", "1.#QNAN"},  // signalling
      {0x7FFFFFFFFFFFFFFF, "1.#QO", "1.#QNAN"},
      {0xFFF8000000000001, "-1.#QO", "-1.#QNAN"},
      {0xFFF0000000000001, "-1.#QO", "-1.#QNAN"},
      {0xFFFFFFFFFFFFFFFF, "-1.#QO", "-1.#QNAN"},
  };
  for (const Special& s : specials) {
    for (int precision : {0, 3, 13, 17}) {
      EXPECT_EQ(FormatFixed(std::bit_cast<double>(s.bits), precision), s.fixed) << Hex(s.bits);
      EXPECT_EQ(FormatGeneral(std::bit_cast<double>(s.bits), precision), s.general) << Hex(s.bits);
    }
  }
  // the invalid operation's own result, not a constant: the x86 units (x87 and SSE) give that NaN
  volatile double zero = 0.0;
  const double invalid = zero / zero;
  EXPECT_EQ(Hex(std::bit_cast<std::uint64_t>(invalid)), Hex(0xFFF8000000000000u));
  EXPECT_EQ(FormatFixed(invalid, 3), "-1.#IO");
  EXPECT_EQ(FormatGeneral(invalid, 13), "-1.#IND");
  const long double x87_invalid = static_cast<long double>(zero) / static_cast<long double>(zero);
  EXPECT_EQ(FormatGeneral(static_cast<double>(x87_invalid), 13), "-1.#IND");
}

TEST(NumberToText, AppendsToWhatIsThere) {
  std::string text = "v=";
  calc::AppendFixed(text, 1.5, 3);
  text += ' ';
  calc::AppendGeneral(text, -0.00001, 13);
  text += ' ';
  calc::AppendFixed(text, std::bit_cast<double>(std::uint64_t{0x7FF0000000000000}), 3);
  EXPECT_EQ(text, "v=1.500 -1e-005 1.#IO");
}

// Property checks against the slow exact model, over values of every magnitude and over values
// made to sit on, or a few units beside, the halfway points of both roundings.

const int kFixedPrecisions[] = {0, 1, 2, 3, 4, 6, 9, 12, 17, 20, 40};

int CheckAgainstModel(double x) {
  const reference::Model model = reference::ModelOf(x);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  for (int precision : kFixedPrecisions) {
    EXPECT_EQ(FormatFixed(x, precision), reference::Fixed(model, precision))
        << Hex(bits) << " %." << precision << "f";
  }
  for (int precision = 1; precision <= 18; ++precision) {
    EXPECT_EQ(FormatGeneral(x, precision), reference::General(model, precision))
        << Hex(bits) << " %." << precision << "g";
  }
  return model.was_half ? 1 : 0;
}

double Finite(std::uint64_t bits) {
  const double x = std::bit_cast<double>(bits);
  return std::isfinite(x) ? x : std::bit_cast<double>(bits & 0x800FFFFFFFFFFFFFu);
}

TEST(NumberToText, AgreesWithExactModelOnRandomBits) {
  std::mt19937_64 random(20240601);
  for (int i = 0; i < 20000 && !HasFailure(); ++i) CheckAgainstModel(Finite(random()));
}

TEST(NumberToText, AgreesWithExactModelNearHalves) {
  // "d...d5e<k>" for short digit strings, the nearest double and its neighbours: both roundings
  // meet their halfway points here.
  std::mt19937_64 random(7);
  for (int i = 0; i < 6000 && !HasFailure(); ++i) {
    const int length = 1 + static_cast<int>(random() % 17);
    std::string text;
    for (int d = 0; d < length; ++d) text += static_cast<char>('0' + random() % 10);
    text += "5e" + std::to_string(static_cast<int>(random() % 60) - 30);
    double x = std::strtod(text.c_str(), nullptr);
    if (random() % 2) x = -x;
    for (int step = 0; step < 2; ++step) x = std::nextafter(x, -INFINITY);
    for (int step = 0; step < 5 && !HasFailure(); ++step, x = std::nextafter(x, INFINITY)) {
      CheckAgainstModel(x);
    }
  }
}

TEST(NumberToText, AgreesWithExactModelOnHalfwayForms) {
  // Few fraction bits make exact values of 18 digits ending in 5: halfway at 17 digits.
  std::mt19937_64 random(11);
  int halves = 0;
  for (int i = 0; i < 20000 && !HasFailure(); ++i) {
    const std::uint64_t mantissa = (std::uint64_t{1} << 52) | (random() & 0x000FFFFFFFFFFFFFu);
    const int fraction_bits = 1 + static_cast<int>(random() % 12);
    halves += CheckAgainstModel(std::ldexp(static_cast<double>(mantissa), -fraction_bits));
  }
  EXPECT_GT(halves, 0) << "the generator no longer reaches the halfway case";
}

}  // namespace
