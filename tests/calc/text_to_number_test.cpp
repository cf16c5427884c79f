#include "calc/text_to_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace {

using calc::NarrowToSingle;
using calc::ReadNumber;
using calc::ToNumber;
using calc::ToSingle;
using namespace std::string_view_literals;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kInfF = std::numeric_limits<float>::infinity();

// Results are compared as bit patterns, so that -0 differs from +0 and "close" is not "equal".
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }
std::uint32_t Bits(float v) { return std::bit_cast<std::uint32_t>(v); }

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string s;
  s.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) s += piece;
  return s;
}

struct Case {
  std::string_view text;
  double number;
  float single;
};

// ASCII texts: ToNumber, the reading without folding and ToSingle.
TEST(TextToNumber, ReadsTheLongestLeadingNumber) {
  const Case cases[] = {
      {""sv, 0.0, 0.0f},
      {"abc"sv, 0.0, 0.0f},
      {"0x10"sv, 0.0, 0.0f},
      {"inf"sv, 0.0, 0.0f},
      {"-inf"sv, 0.0, 0.0f},
      {"nan"sv, 0.0, 0.0f},
      {"12abc"sv, 12.0, 12.0f},
      {"  -1.5e2"sv, -150.0, -150.0f},
      {"\t\n\v\f\r 7"sv, 7.0, 7.0f},
      {"1d2"sv, 100.0, 100.0f},
      {"1D2"sv, 100.0, 100.0f},
      {"1E-2"sv, 0.01, 0.01f},
      {"25d+1"sv, 250.0, 250.0f},
      {"1e"sv, 1.0, 1.0f},
      {"1e+"sv, 1.0, 1.0f},
      {"1e-x"sv, 1.0, 1.0f},
      {"1e 5"sv, 1.0, 1.0f},
      {"1ee5"sv, 1.0, 1.0f},
      {"5+3"sv, 5.0, 5.0f},
      {"1,5"sv, 1.0, 1.0f},
      {"1.5.3"sv, 1.5, 1.5f},
      {"1e2.5"sv, 100.0, 100.0f},
      {"1e2e3"sv, 100.0, 100.0f},
      {".5"sv, 0.5, 0.5f},
      {"+.5"sv, 0.5, 0.5f},
      {"5."sv, 5.0, 5.0f},
      {"5.e1"sv, 50.0, 50.0f},
      {"007.50"sv, 7.5, 7.5f},
      {"0.000125"sv, 0.000125, 0.000125f},
      {"-"sv, 0.0, 0.0f},
      {"."sv, 0.0, 0.0f},
      {"-."sv, 0.0, 0.0f},
      {".e5"sv, 0.0, 0.0f},
      {"+-5"sv, 0.0, 0.0f},
      {"- 5"sv, 0.0, 0.0f},
      {" + 5"sv, 0.0, 0.0f},
      {"-0"sv, -0.0, -0.0f},
      {"-0.0"sv, -0.0, -0.0f},
      {"-0e5"sv, -0.0, -0.0f},
      {"-.000"sv, -0.0, -0.0f},
      {"0"sv, 0.0, 0.0f},
      {"+0"sv, 0.0, 0.0f},
      {"0.1"sv, 0.1000000000000000055511151231257827021181583404541015625,
       0.100000001490116119384765625f},
      {"0.3"sv, 0.299999999999999988897769753748434595763683319091796875,
       0.300000011920928955078125f},
      {"16777217"sv, 16777217.0, 16777216.0f},
      {"3.4028235e38"sv, 3.4028235e38, 3.4028234663852886e38f},
      {"3.4028236e38"sv, 3.4028236e38, kInfF},
      {"1e39"sv, 1e39, kInfF},
      {"1e-46"sv, 1e-46, 0.0f},
      {"1.7976931348623158e308"sv, 1.7976931348623157e308, kInfF},
      {"1.7976931348623159e308"sv, kInf, kInfF},
      {"1e309"sv, kInf, kInfF},
      {"1e5201"sv, kInf, kInfF},
      {"-1e309"sv, -kInf, -kInfF},
      {"1e-400"sv, 0.0, 0.0f},
      {"-1e-400"sv, -0.0, -0.0f},
      {"1.00000005960464477539063"sv, 1.000000059604644775390625, 1.0f},
      {"7e22"sv, 69999999999999995805696.0, 69999998447374158528512.0f},
      {"-7e22"sv, -69999999999999995805696.0, -69999998447374158528512.0f},
      {"9007199254740995"sv, 9007199254740994.0, 9007199254740992.0f},
      {"18014398509481987"sv, 18014398509481988.0, 18014398509481984.0f},
      {"123e30"sv, 123e30, 123e30f},
      {"1.2345678901234567e100"sv, 1.2345678901234567e100, kInfF},
      {"0.12345678901234567890"sv, 0.12345678901234567890, 0.12345678901234567890f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(Bits(ToNumber(c.text)), Bits(c.number));
    EXPECT_EQ(Bits(ReadNumber(c.text)), Bits(c.number));
    EXPECT_EQ(Bits(ToSingle(c.text)), Bits(c.single));
  }
}

// Subnormals, the edges of the double range, and where a float must come from the double.
TEST(TextToNumber, RoundsAtTheEdgesOfTheRange) {
  const Case cases[] = {
      {"4.9e-324"sv, 0x0.0000000000001p-1022, 0.0f},
      {"-4.9e-324"sv, -0x0.0000000000001p-1022, -0.0f},
      {"7.9e-324"sv, 0x0.0000000000002p-1022, 0.0f},
      {"3e-324"sv, 0x0.0000000000001p-1022, 0.0f},
      {"2.4703282292062328e-324"sv, 0x0.0000000000001p-1022, 0.0f},  // just above half of it
      {"2.4703282292062327e-324"sv, 0.0, 0.0f},
      {"2.2250738585072011e-308"sv, 0x0.fffffffffffffp-1022, 0.0f},
      {"2.2250738585072014e-308"sv, 0x1p-1022, 0.0f},
      {"1.4e-45"sv, 1.4e-45, 0x1p-149f},
      {"1.7976931348623157e308"sv, 0x1.fffffffffffffp+1023, kInfF},
      {"179769313486231580793728971405301e276"sv, kInf, kInfF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(Bits(ToNumber(c.text)), Bits(c.number));
    EXPECT_EQ(Bits(ToSingle(c.text)), Bits(c.single));
  }
}

struct Half {
  std::string_view text;
  double number;
};

// Exact halves go to the neighbour nearer to zero, also where "to even" would go up.
TEST(TextToNumber, ExactHalvesGoTowardZero) {
  const Half cases[] = {
      {"9007199254740993"sv, 9007199254740992.0},  // the even neighbour is the lower one anyway
      {"9007199254740995"sv, 9007199254740994.0},
      {"-9007199254740995"sv, -9007199254740994.0},
      {"9007199254740997"sv, 9007199254740996.0},
      {"9007199254740994.5"sv, 9007199254740994.0},
      {"18014398509481986"sv, 18014398509481984.0},
      {"18014398509481990"sv, 18014398509481988.0},
      {"-18014398509481990"sv, -18014398509481988.0},
      {"4503599627370497.5"sv, 4503599627370497.0},
      {"4503599627370498.5"sv, 4503599627370498.0},
      {"7e22"sv, 69999999999999995805696.0},
      {"0.7e23"sv, 69999999999999995805696.0},
      {"70000000000000000000000"sv, 69999999999999995805696.0},
      {"7000000000000000000000000e-2"sv, 69999999999999995805696.0},
      {"1e23"sv, 99999999999999991611392.0},
      {"8e23"sv, 799999999999999932891136.0},
      // 2^42 + 3 x 2^-11: the most fractional digits a half can have among 24 digits
      {"4398046511104.00146484375"sv, 0x1.0000000000001p+42},
      {"439804651110400146484375e-11"sv, 0x1.0000000000001p+42},
      {"4398046511104.00048828125"sv, 0x1p+42},
      // just beside a half: ordinary rounding
      {"9007199254740995.00000001"sv, 9007199254740996.0},
      {"9007199254740994.99999999"sv, 9007199254740994.0},
      {"70000000000000000000000.1"sv, 70000000000000004194304.0},
      {"69999999999999999999999.9"sv, 69999999999999995805696.0},
  };
  for (const Half& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(Bits(ToNumber(c.text)), Bits(c.number));
    EXPECT_EQ(Bits(ReadNumber(c.text)), Bits(c.number));
  }
}

// Products K x 10^P that a 64-bit significand would round twice (first to 64 bits, then to 53)
// and so to the wrong neighbour, as the x87 unit does; they must be rounded once.
TEST(TextToNumber, RoundsProductsOnce) {
  const Half cases[] = {
      {"6523111459659150e6"sv, 0x1.619e5b4fa25f7p+72},
      {"6523111459659150000000"sv, 0x1.619e5b4fa25f7p+72},
      {"2864203539492483e7"sv, 0x1.842c05bbeb50fp+74},
      {"1734593851092322e16"sv, 0x1.b5df8015e64b1p+103},
      {"5484450916515775e15"sv, 0x1.14e4dddfe34ddp+102},
      {"768789017610941e21"sv, 0x1.282073361eeadp+119},
      {"638021035788092e23"sv, 0x1.7ffeb4979358fp+125},
      {"-337049370297989e23"sv, -0x1.95b55b22c0247p+124},
  };
  for (const Half& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(Bits(ToNumber(c.text)), Bits(c.number));
  }
}

// Only 24 significant digits count; the 25th rounds them; later ones count as zero.
TEST(TextToNumber, OnlyTwentyFourDigitsCount) {
  const Half cases[] = {
      // The digits after the 24th are ignored, so the text is read as the exact half before it.
      {"9007199254740995.000000001"sv, 9007199254740994.0},
      {"70000000000000000000000.00001"sv, 69999999999999995805696.0},
      {"1600000000000000000000001"sv, 1599999999999999865782272.0},
      // a cut made before the point is not rounded by the digits after it
      {"1600000000000000000000000.9"sv, 1599999999999999865782272.0},
      {"1.000000000000000111022302462515654042363166809082031250001"sv, 1.0},
      // 1 + 3 x 2^-53 in full is a half; cut to 24 digits and rounded up it lies above
      {"1.00000000000000033306690738754696212708950042724609375"sv, 0x1.0000000000002p+0},
      // The 25th digit rounds the 24 up past the half that lies between them and the text.
      {"1.000000000000000333066905"sv, 0x1.0000000000002p+0},
      {"1.000000000000000333066904"sv, 0x1.0000000000001p+0},
      // ... with a carry through every digit
      {"999999999999999999999999.5"sv, 1e24},
      {"999999999999999999999999500"sv, 1e27},
      {"0.99999999999999999999999951"sv, 1.0},
      {"-9.999999999999999999999999e-5"sv, -1e-4},
      // digits past the 24th before the point still scale, after it they add nothing
      {"123456789012345678901234"sv, 123456789012345678901234.0},
      {"1234567890123456789012345"sv, 1234567890123456789012350.0},
      {"123456789012345678901234499999"sv, 123456789012345678901234000000.0},
      {"1234567890123456789012345e-25"sv, 0.123456789012345678901235},
      {"0.000123456789012345678901234999"sv, 0.000123456789012345678901235},
      {"99999999999999999999999949999"sv, 99999999999999999999999900000.0},
      {"12345678901234567890123.45"sv, 12345678901234567890123.5},
  };
  for (const Half& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(Bits(ToNumber(c.text)), Bits(c.number));
  }
}

// The digits past the 25th are only counted, in runs that may end at any byte of the text: the
// tail of every length up to 40 before each kind of stop, full-width digits inside it included.
TEST(TextToNumber, ALongTailOfDigitsIsCountedWhereverItStops) {
  const std::string head = "1" + std::string(24, '0');  // the 25th digit is 0: nothing rounds
  const auto power = [](int p) { return ToNumber("1e" + std::to_string(p)); };
  for (int n = 0; n <= 40; ++n) {
    std::string tail;
    for (int i = 0; i < n; ++i) tail += static_cast<char>('0' + (i * 7 + 3) % 10);
    const std::string text = head + tail;
    SCOPED_TRACE(n);
    const int p = 24 + n;
    EXPECT_EQ(Bits(ToNumber(text)), Bits(power(p)));
    EXPECT_EQ(Bits(ToNumber(text + ":")), Bits(power(p)));
    EXPECT_EQ(Bits(ToNumber(text + "/9")), Bits(power(p)));
    EXPECT_EQ(Bits(ToNumber(text + "." + tail + "9")), Bits(power(p)));
    EXPECT_EQ(Bits(ToNumber(text + "e2")), Bits(power(p + 2)));
    EXPECT_EQ(Bits(ToNumber(text + "\xA3\xB1" + tail)), Bits(power(p + 1 + n)));
    EXPECT_EQ(Bits(ReadNumber(text + "\xA3\xB1" + tail)), Bits(power(p)));
  }
}

// The exponent counts at most 5201, which shows when a long mantissa moves the point far.
TEST(TextToNumber, ExponentCountsAtMost5201) {
  const std::string point_far_left = "0." + std::string(5199, '0') + "1";  // 10^-5200
  const std::string point_far_right = "1" + std::string(6000, '0');       // 10^6000
  struct {
    std::string text;
    double number;
  } cases[] = {
      {point_far_left + "e5200", 1.0},
      {point_far_left + "e5201", 10.0},
      {point_far_left + "e5202", 10.0},
      {point_far_left + "e52010", 10.0},
      {point_far_left + "e99999999999999999999", 10.0},
      {point_far_left + "e+005201", 10.0},
      {point_far_left + "e5199", 0.1},
      {point_far_right + "e-5200", kInf},
      {point_far_right + "e-5999", kInf},  // would be 10 without the limit
      {"-" + point_far_right + "e-99999", -kInf},
      {"1e0000000000000000000000000000005", 1e5},
      {"1e-0000000000000000000000000000005", 1e-5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12) + "..." + c.text.substr(c.text.size() - 12));
    EXPECT_EQ(Bits(ToNumber(c.text)), Bits(c.number));
  }
}

struct FullWidth {
  std::string_view text;
  double folded;  // ToNumber
  double raw;     // the reading without folding, as the input boxes' rewrite does it
};

TEST(TextToNumber, FoldsFullWidthFormsOnlyInToNumber) {
  ASSERT_EQ("１"sv, "\xA3\xB1"sv) << "the tests expect code page 936 string literals";
  const FullWidth cases[] = {
      {"１２．５"sv, 12.5, 0.0},
      {"－１ｅ３"sv, -1000.0, 0.0},
      {"＋．２５"sv, 0.25, 0.0},
      {"　１"sv, 1.0, 0.0},  // ideographic space
      {" 　\t　 ７"sv, 7.0, 0.0},
      {"１，５"sv, 1.0, 0.0},
      {"１ｄ２"sv, 100.0, 0.0},
      {"１Ｄ２"sv, 100.0, 0.0},
      {"１Ｅ－２"sv, 0.01, 0.0},
      {"１２abc"sv, 12.0, 0.0},
      {"12３4"sv, 1234.0, 12.0},
      {"1e２"sv, 100.0, 1.0},
      {"９００７１９９２５４７４０９９５"sv, 9007199254740994.0, 0.0},
      {"５　"sv, 5.0, 0.0},
      {"５中"sv, 5.0, 0.0},
      {"中５"sv, 0.0, 0.0},
      {"5\xA3\xA0"sv, 5.0, 5.0},  // A3A0 and A3FF stay two bytes
      {"\xA3\xA0" "5"sv, 0.0, 0.0},
      {"\xA3\xFF" "5"sv, 0.0, 0.0},
  };
  for (const FullWidth& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    EXPECT_EQ(Bits(ToNumber(c.text)), Bits(c.folded));
    EXPECT_EQ(Bits(ReadNumber(c.text)), Bits(c.raw));
  }
}

// Any byte of 0x80 or more starts a two-byte character that takes the next byte with it.
TEST(TextToNumber, HighBytesStartTwoByteCharacters) {
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    const std::string b(1, static_cast<char>(lead));
    SCOPED_TRACE(lead);
    EXPECT_EQ(Bits(ToNumber("1" + b)), Bits(1.0));  // a lone lead byte at the end is dropped
    EXPECT_EQ(Bits(ReadNumber("1" + b)), Bits(1.0));
    EXPECT_EQ(Bits(ToNumber(b + "1")), Bits(0.0));  // its trail is '1': not a digit any more
    EXPECT_EQ(Bits(ReadNumber(b + "1")), Bits(0.0));
    EXPECT_EQ(Bits(ToNumber("-1.5" + b + "2")), Bits(-1.5));
    EXPECT_EQ(Bits(ToNumber("1e" + b + "2")), Bits(1.0));
    EXPECT_EQ(Bits(ToNumber(" " + b)), Bits(0.0));
    EXPECT_EQ(Bits(ToNumber(b)), Bits(0.0));
  }
  // The lead takes a full-width form's lead as its trail, so the form is never seen.
  EXPECT_EQ(Bits(ToNumber("\x81\xA3\xB1"sv)), Bits(0.0));
  EXPECT_EQ(Bits(ToNumber("\xA3\xB1\x81\xA3\xB2"sv)), Bits(1.0));
  EXPECT_EQ(Bits(ToNumber("\xA3\xB1\xA3\xB2\xA3"sv)), Bits(12.0));
  EXPECT_EQ(Bits(ToNumber("\xA3"sv)), Bits(0.0));
}

TEST(TextToNumber, TextEndsAtItsFirstZeroByte) {
  const Half cases[] = {
      {"1\0" "2"sv, 1.0},
      {"\0" "5"sv, 0.0},
      {"1.\0" "5"sv, 1.0},
      {"1e\0" "5"sv, 1.0},
      {"1e-\0" "5"sv, 1.0},
      {"-\0" "5"sv, 0.0},
      {" \0 5"sv, 0.0},
      {"\xA3\xB1\0\xA3\xB2"sv, 1.0},
      {"\xA3\xB1\xA3\0\xB2"sv, 1.0},  // the lead before the zero is a lone one
  };
  for (const Half& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
    EXPECT_EQ(Bits(ToNumber(c.text)), Bits(c.number));
  }
  EXPECT_EQ(Bits(ReadNumber("12\0" "3"sv)), Bits(12.0));
  EXPECT_EQ(Bits(ToSingle("2\0" "5"sv)), Bits(2.0f));
}

// A megabyte-sized text takes milliseconds; anything quadratic in its length would take hours.
TEST(TextToNumber, LongTextsTakeLinearTime) {
  constexpr std::size_t kLength = std::size_t{4} << 20;
  const std::string nines(kLength, '9');
  const std::string zeros(kLength, '0');
  const struct {
    std::string text;
    double folded;
    double raw;
  } cases[] = {
      {std::string(kLength, '1'), kInf, kInf},
      {"-0." + zeros + "1", -0.0, -0.0},
      {"1." + nines, 2.0, 2.0},
      {"3." + std::string(kLength, '3'), 3.3333333333333335, 3.3333333333333335},
      {"0." + zeros + "1e" + nines, 0.0, 0.0},  // the exponent counts 5201 only
      {"1" + zeros + "e-" + nines, kInf, kInf},
      {"1e" + zeros + "5", 1e5, 1e5},
      {"1e" + nines, kInf, kInf},
      {"-1e-" + nines, -0.0, -0.0},
      {std::string(kLength, ' ') + "42", 42.0, 42.0},
      {Repeat("　", kLength / 2) + "42", 42.0, 0.0},
      {Repeat("９", kLength / 2), kInf, 0.0},
      {"0." + Repeat("０", kLength / 2) + "５", 0.0, 0.0},
      {"1" + Repeat("\x81\x30", kLength / 2), 1.0, 1.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 12) + "..." + c.text.substr(c.text.size() - 12));
    const auto start = std::chrono::steady_clock::now();
    const double folded = ToNumber(c.text);
    const double raw = ReadNumber(c.text);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(Bits(folded), Bits(c.folded));
    EXPECT_EQ(Bits(raw), Bits(c.raw));
    EXPECT_LT(took, std::chrono::seconds(2));
  }
}

// The 17-significant-digit text of any double reads back as that double.
TEST(TextToNumber, SeventeenDigitsReadBackExactly) {
  std::mt19937_64 random(20240611);
  char text[64];
  for (int i = 0; i < 200000; ++i) {
    std::uint64_t bits = random();
    if (i % 8 == 0) bits &= 0x800FFFFFFFFFFFFF;  // subnormals too
    const double d = std::bit_cast<double>(bits);
    if (!std::isfinite(d)) continue;
    const auto end =
        std::to_chars(text, text + sizeof text, d, std::chars_format::scientific, 16).ptr;
    const std::string_view s(text, static_cast<std::size_t>(end - text));
    ASSERT_EQ(Bits(ReadNumber(s)), bits) << s;
    ASSERT_EQ(Bits(ToNumber(s)), bits) << s;
  }
}

TEST(TextToNumber, NarrowsToTheNearestFloatHalvesToEven) {
  const struct {
    double value;
    float single;
  } cases[] = {
      {1.0 + 0x1p-24, 1.0f},
      {1.0 + 3 * 0x1p-24, 1.0f + 0x1p-22f},
      {0x1.0000010000001p+0, 1.0f + 0x1p-23f},  // just above the half
      {0x1.fffffefffffffp+127, std::numeric_limits<float>::max()},
      {0x1.ffffffp+127, kInfF},  // 2^128 - 2^103
      {-0x1.ffffffp+127, -kInfF},
      {1e300, kInfF},
      {0x1p-149, 0x1p-149f},
      {0x1p-150, 0.0f},  // half the smallest subnormal float: to the even zero
      {0x1.0000000000001p-150, 0x1p-149f},
      {-0x1p-150, -0.0f},
      {0x1.8p-149, 0x1p-148f},
      {-0.0, -0.0f},
      {kInf, kInfF},
      {-kInf, -kInfF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(Bits(NarrowToSingle(c.value)), Bits(c.single));
  }
}

}  // namespace
