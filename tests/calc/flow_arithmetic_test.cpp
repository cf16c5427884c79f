// The arithmetic of both rows, from the typed text to the result text, and sweeps that catch a
// wrong rounding anywhere on that road: the float input, the 64-bit steps, the last bit of FlowFactor.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "calc/flow_arithmetic.h"
#include "calc/fpu_mode.h"
#include "calc/number_to_text.h"
#include "calc/text_to_number.h"

namespace {

const std::vector<int> kBores = {2,   4,   6,   8,   10,  15,  20,   25,   32,   40,   50,   65,   80,
                                 100, 125, 150, 200, 250, 300, 350,  400,  450,  500,  600,  700,  800,
                                 900, 1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000};

constexpr double kNearestFactor = std::bit_cast<double>(uint64_t{0x40C616B333333333});

class FlowArithmetic : public ::testing::Test {
 protected:
  // The mode that the program's start sets; the test runner's own start-up may have left another.
  void SetUp() override { calc::ResetFpu(); }
  void TearDown() override { EXPECT_EQ(calc::FpuControlWord(), calc::kExtendedPrecisionControlWord); }
};

double RadiusSquared(double bore) { return calc::Power(calc::BoreRadius(bore), 2.0); }

std::string Upper(const std::string& velocity, double bore) {
  return calc::FormatFixed(calc::FlowFromVelocity(calc::ToSingle(velocity), RadiusSquared(bore)), 3);
}

std::string Lower(const std::string& flow, double bore) {
  return calc::FormatFixed(calc::VelocityFromFlow(calc::ToSingle(flow), RadiusSquared(bore)), 3);
}

// The roads that the required one must not be: every step in double, or the 64-bit steps with
// another factor.
std::string UpperInDoubles(const std::string& velocity, double bore, double factor) {
  const double r = bore / 2000.0;
  const double p = r * r;
  return calc::FormatFixed((static_cast<double>(calc::ToSingle(velocity)) * p) * factor, 3);
}

std::string UpperWithFactor(const std::string& velocity, double bore, double factor) {
  const long double step = static_cast<long double>(calc::ToSingle(velocity)) * RadiusSquared(bore);
  return calc::FormatFixed(static_cast<double>(step * factor), 3);
}

std::string LowerInDoubles(const std::string& flow, double bore, double factor) {
  const double r = bore / 2000.0;
  const double p = r * r;
  return calc::FormatFixed((static_cast<double>(calc::ToSingle(flow)) / factor) / p, 3);
}

std::string LowerWithFactor(const std::string& flow, double bore, double factor) {
  const long double step = static_cast<long double>(calc::ToSingle(flow)) / factor;
  return calc::FormatFixed(static_cast<double>(step / RadiusSquared(bore)), 3);
}

// "n / 10^places" written as a user types it: 275 with 2 places is "2.75".
std::string Decimal(int n, int places) {
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) <= places) digits.insert(0, places + 1 - digits.size(), '0');
  digits.insert(digits.size() - places, ".");
  return digits;
}

TEST_F(FlowArithmetic, ConstantsHoldTheirExactValues) {
  EXPECT_EQ(std::bit_cast<uint64_t>(calc::ConstantBlock.FlowFactor), 0x40C616B333333334u);
  EXPECT_EQ(calc::ConstantBlock.FlowFactor, 3600.0 * 3.1415);
  EXPECT_GT(calc::ConstantBlock.FlowFactor, 11309.4);
  EXPECT_EQ(calc::ConstantBlock.BoreScale, 2000.0);
  EXPECT_STREQ(calc::ConstantBlock.EmptyText, "");
  EXPECT_STREQ(calc::ConstantBlock.ResultFormat, "%.3f");
}

TEST_F(FlowArithmetic, RadiusAndSquareAreTheNearestDoublesForEveryBore) {
  for (int bore : kBores) {
    SCOPED_TRACE(bore);
    const double r = calc::BoreRadius(bore);
    EXPECT_EQ(r, bore / 2000.0);
    EXPECT_EQ(calc::Power(r, 2.0), r * r);
  }
  for (int bore : {125, 250, 500, 1000, 1500, 2000}) {
    const double r = bore / 2000.0;
    EXPECT_EQ(calc::Power(calc::BoreRadius(bore), 2.0), r * r) << bore;
    EXPECT_EQ(std::fma(r, r, -(r * r)), 0.0) << bore;  // the square is exact
  }
}

TEST_F(FlowArithmetic, PowerIsAGeneralPowerFunction) {
  EXPECT_EQ(calc::Power(2.0, 10.0), 1024.0);
  EXPECT_EQ(calc::Power(4.0, 0.5), 2.0);
  EXPECT_EQ(calc::Power(10.0, -2.0), 0.01);
  EXPECT_EQ(calc::Power(5.0, 0.0), 1.0);
  EXPECT_TRUE(std::isnan(calc::Power(-8.0, 0.5)));
  EXPECT_TRUE(std::isinf(calc::Power(10.0, 400.0)));
}

// Power computes in whatever mode its caller is in and hands that mode back unchanged: one that
// reset the unit, or set the program's own mode, would pass the other tests and still be wrong.
TEST_F(FlowArithmetic, PowerLeavesTheCallersModeAsItFoundIt) {
  constexpr uint16_t kTowardZero = calc::kExtendedPrecisionControlWord | 0x0C00;
  for (const uint16_t word : {calc::kDoublePrecisionControlWord, kTowardZero}) {
    calc::SetFpuControlWord(word);
    volatile double r = 0.35;
    calc::Power(r, 2.0);
    const uint16_t after = calc::FpuControlWord();
    calc::ResetFpu();
    EXPECT_EQ(after, word) << std::hex << word;
  }
}

struct RowCase {
  bool upper;
  const char* input;
  int bore;
  const char* text;
};

// Each line is a place where a wrong rounding shows: the float input, the 64-bit steps, the last bit
// of FlowFactor, the sign, the whole text of the largest results, infinity.
const RowCase kRowCases[] = {
    {true, "0.3", 2, "0.003"},          {false, "0.1", 2, "8.842"},
    {true, "0.3", 2000, "3392.820"},    {true, "1", 2, "0.011"},
    {true, "1", 2000, "11309.400"},     {false, "0.1", 2000, "0.000"},
    {false, "100", 2000, "0.009"},      {false, "1", 2, "88.422"},
    {true, "1", 100, "28.274"},         {true, "2.5", 50, "17.671"},
    {false, "10", 50, "1.415"},         {false, "10", 100, "0.354"},
    {true, "7.3", 2000, "82558.622"},   {true, "5.1", 2000, "57677.939"},
    {false, "66.6", 2, "5888.906"},     {false, "88.8", 2, "7851.876"},
    {false, "1111.1", 2, "98245.705"},  {true, "2.75", 1400, "15239.416"},
    {true, "5.25", 1400, "29093.431"},  {true, "8.75", 1400, "48489.052"},
    {true, "9.25", 1400, "51259.855"},  {true, "3", 1700, "24513.125"},
    {true, "7", 1700, "57197.291"},     {true, "13", 1700, "106223.540"},
    {true, "0.25", 600, "254.462"},     {true, "1.75", 600, "1781.231"},
    {true, "", 2, "0.000"},             {false, "", 2000, "0.000"},
    {true, "-0.3", 2, "-0.003"},        {true, "-1", 300, "-254.462"},
    {true, "-0.001", 2, "-0.000"},      {false, "-0.1", 2, "-8.842"},
    {true, "3.4e+038", 2000, "3845195945878148000000000000000000000000000.000"},
    {false, "3.4e+038", 2, "30063486587655969000000000000000000000000.000"},
    {true, "1e+039", 100, "1.#IO"},     {false, "1e+039", 2, "1.#IO"},
    {true, "-1e+039", 2000, "-1.#IO"},  {false, "-1e+039", 900, "-1.#IO"},
};

TEST_F(FlowArithmetic, RowsGiveTheirTexts) {
  for (const RowCase& c : kRowCases) {
    SCOPED_TRACE(std::string(c.upper ? "upper " : "lower ") + c.input + " with " + std::to_string(c.bore));
    EXPECT_EQ(c.upper ? Upper(c.input, c.bore) : Lower(c.input, c.bore), c.text);
  }
}

TEST_F(FlowArithmetic, TheResultIsRoundedToDoubleOnlyOnceAtTheEnd) {
  const double q = calc::FlowFromVelocity(calc::ToSingle("2.75"), RadiusSquared(1400));
  EXPECT_EQ(std::bit_cast<uint64_t>(q), 0x40CDC3B54FDF3B64u);
  const double r = 1400 / 2000.0;
  EXPECT_EQ(std::bit_cast<uint64_t>((2.75 * (r * r)) * calc::ConstantBlock.FlowFactor), 0x40CDC3B54FDF3B65u);
}

TEST_F(FlowArithmetic, RepeatedRunsGiveTheSameText) {
  const std::string first = Upper("2.75", 1400);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(Upper("2.75", 1400), first);
    ASSERT_EQ(Lower("66.6", 2), "5888.906");
  }
}

TEST_F(FlowArithmetic, DoublePrecisionModeWouldChangeTheDigits) {
  calc::SetFpuControlWord(calc::kDoublePrecisionControlWord);
  const std::string inDoubleMode = Upper("2.75", 1400);
  calc::ResetFpu();
  EXPECT_EQ(inDoubleMode, "15239.417");
  EXPECT_EQ(Upper("2.75", 1400), "15239.416");
}

// Over velocities 0.01 to 10.00 and the 38 bores, double arithmetic changes exactly six texts.
TEST_F(FlowArithmetic, DoubleArithmeticChangesExactlySixUpperTexts) {
  std::set<std::tuple<std::string, int, std::string>> changed;
  for (int n = 1; n <= 1000; ++n) {
    const std::string velocity = Decimal(n, 2);
    for (int bore : kBores) {
      const std::string text = Upper(velocity, bore);
      if (text != UpperInDoubles(velocity, bore, calc::ConstantBlock.FlowFactor)) changed.insert({velocity, bore, text});
    }
  }
  const std::set<std::tuple<std::string, int, std::string>> expected = {
      {"2.75", 1400, "15239.416"}, {"5.25", 1400, "29093.431"}, {"8.75", 1400, "48489.052"},
      {"9.25", 1400, "51259.855"}, {"3.00", 1700, "24513.125"}, {"7.00", 1700, "57197.291"}};
  EXPECT_EQ(changed, expected);
  EXPECT_EQ(UpperWithFactor("3", 1700, kNearestFactor), "24513.124");
  EXPECT_EQ(UpperWithFactor("7", 1700, kNearestFactor), "57197.290");
}

// Over velocities 0.001 to 2.000, the factor nearest to 11309.4 would lower exactly twelve texts.
TEST_F(FlowArithmetic, TheLastBitOfTheFactorDecidesTwelveUpperTexts) {
  std::set<std::tuple<std::string, int, std::string>> changed;
  for (int n = 1; n <= 2000; ++n) {
    const std::string velocity = Decimal(n, 3);
    for (int bore : kBores) {
      const std::string text = Upper(velocity, bore);
      const std::string other = UpperWithFactor(velocity, bore, kNearestFactor);
      if (text == other) continue;
      changed.insert({velocity, bore, text});
      const double lower = std::stod(text) - 0.001;
      EXPECT_EQ(other, calc::FormatFixed(lower, 3)) << velocity << " with " << bore;
    }
  }
  const std::set<std::tuple<std::string, int, std::string>> expected = {
      {"0.250", 600, "254.462"},   {"0.250", 1000, "706.838"},  {"0.250", 1800, "2290.154"},
      {"0.750", 1000, "2120.513"}, {"1.000", 300, "254.462"},   {"1.000", 500, "706.838"},
      {"1.000", 900, "2290.154"},  {"1.000", 1500, "6361.538"}, {"1.000", 1700, "8171.042"},
      {"1.000", 1900, "10206.734"}, {"1.250", 600, "1272.308"}, {"1.750", 600, "1781.231"}};
  EXPECT_EQ(changed, expected);
}

// In the lower row no flow from 0.1 to 1000.0 depends on the factor's last bit or the 64-bit steps.
TEST_F(FlowArithmetic, NoLowerTextDependsOnTheFactorOrTheSteps) {
  int differences = 0;
  for (int n = 1; n <= 10000; ++n) {
    const std::string flow = Decimal(n, 1);
    for (int bore : kBores) {
      const std::string text = Lower(flow, bore);
      if (text != LowerWithFactor(flow, bore, kNearestFactor) ||
          text != LowerInDoubles(flow, bore, calc::ConstantBlock.FlowFactor) ||
          text != LowerInDoubles(flow, bore, kNearestFactor)) {
        ADD_FAILURE() << flow << " with " << bore << " gives " << text;
        if (++differences > 10) return;
      }
    }
  }
}

}  // namespace
