// The input boxes' two rules apart from any window: the typed-character filter and the text a box
// holds after it loses the focus.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "platform/number_box_rewrite.h"

namespace {

using platform::NumberBoxAccepts;
using platform::RewrittenNumberText;

TEST(NumberBoxRewrite, TextsBecomeTheirNumberInThirteenDigitsOrEmpty) {
  const struct {
    std::string before;
    std::string after;
  } cases[] = {
      {"0.30", "0.3"},
      {".5", "0.5"},
      {"5.", "5"},
      {"-.5", "-0.5"},
      {"007", "7"},
      {"1.2.3", "1.2"},
      {"1-2", "1"},
      {"3-", "3"},
      {"--1.2.3-", ""},
      // nothing that is a number, or zero of either sign: empty
      {"-", ""},
      {".", ""},
      {"-.", ""},
      {"--5", ""},
      {"0", ""},
      {"0.000", ""},
      {"-0", ""},
      {"-0.0", ""},
      {"12345678901234", "1.234567890123e+013"},
      {"99999999999999", "1e+014"},
      {"100000000000000000000", "1e+020"},
      {"3.14159265358979", "3.14159265359"},
      {"123456.7890123456", "123456.7890123"},
      {"0.00001", "1e-005"},
      {"2315.7721098405", "2315.772109841"},  // the 17-digit form rounds up at the 14th digit
      {"1" + std::string(309, '0'), "1.#INF"},
      {"-1" + std::string(309, '0'), "-1.#INF"},
      // an infinity's own text reads as its leading digit
      {"1.#INF", "1"},
      {"-1.#INF", "-1"},
      // pasted: exponents with d, white space, trailing junk, the comma is no point
      {"1d2", "100"},
      {"1e5", "100000"},
      {" 12", "12"},
      {"\t\r\n12", "12"},
      {"12abc", "12"},
      {"1,5", "1"},
      {"abc", ""},
      {"0x10", ""},
      {"1e-400", ""},
      {"+7", "7"},
      // full-width forms are not folded here: no number
      {"１２．５", ""},
      {"－１ｅ３", ""},
      {"　１", ""},
      {"流量12", ""},
      {"12流量", "12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("\"" + c.before + "\"");
    const std::optional<std::string> after = RewrittenNumberText(c.before);
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(*after, c.after);
  }
}

TEST(NumberBoxRewrite, TextsAlreadyInTheirFormStayUntouched) {
  for (const char* text : {"", "0.3", "0.1", "1e-005", "1234567890123", "0.0001", "-2.5", "1e+020",
                           "1.234567890123e+013", "4.940656458412e-324"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(RewrittenNumberText(text), std::nullopt);
  }
}

// The comparison is byte for byte: the same number in another spelling is rewritten.
TEST(NumberBoxRewrite, AnotherSpellingOfTheSameNumberIsRewritten) {
  EXPECT_EQ(RewrittenNumberText("1E-005"), "1e-005");
  EXPECT_EQ(RewrittenNumberText("1e-5"), "1e-005");
  EXPECT_EQ(RewrittenNumberText("0.3 "), "0.3");
  EXPECT_EQ(RewrittenNumberText(" "), "");
}

TEST(NumberBoxRewrite, AMegabyteRewritesInOnePass) {
  const std::string digits(1 << 20, '7');
  const std::string junk = "12" + std::string(1 << 20, 'x');
  const std::string gbk = [] {
    std::string text;
    while (text.size() < (1u << 20)) text += "流量";
    return text;
  }();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(RewrittenNumberText(digits), "1.#INF");  // beyond the exponent limit
  EXPECT_EQ(RewrittenNumberText(junk), "12");
  EXPECT_EQ(RewrittenNumberText(gbk), "");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  // Linear work on 3 MB, with room for the sanitizers and a busy machine.
  EXPECT_LT(elapsed, std::chrono::seconds(2));
}

TEST(NumberBoxFilter, OnlyDigitsMinusAndPointPassAmongThePrintables) {
  std::string passed;
  for (uint32_t code = 32; code < 128; ++code) {
    if (NumberBoxAccepts(code)) passed += static_cast<char>(code);
  }
  EXPECT_EQ(passed, "-.0123456789");
}

TEST(NumberBoxFilter, ControlCharactersPassAndEverythingFrom128IsDropped) {
  for (uint32_t code = 0; code < 32; ++code) EXPECT_TRUE(NumberBoxAccepts(code)) << code;
  // DEL, the Latin-1 range, a full-width digit and point, an ideograph, a surrogate half
  for (const uint32_t code : {0x7Fu, 0x80u, 0xB7u, 0xFFu, 0xFF11u, 0xFF0Eu, 0x6D41u, 0xD83Du, 0xFFFFu}) {
    EXPECT_FALSE(NumberBoxAccepts(code)) << code;
  }
}

}  // namespace
