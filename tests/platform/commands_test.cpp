// The library commands as the routines call them, and their rules for values that are not texts.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>

#include "platform/commands.h"
#include "platform/memory.h"

namespace {

using platform::CallCoreCommand;
using platform::CallLibraryCommand;
using platform::CoreCommand;
using platform::LibraryCommand;
using platform::TypedValue;
using platform::ValueType;

// Sends one value through ToNumber and returns the result's bits, so that -0 and +0 count as
// different. A wrong result type is recorded as a failure but does not stop the function.
uint64_t NumberBits(TypedValue argument) {
  const TypedValue result = CallCoreCommand(CoreCommand::ToNumber, 1, &argument);
  EXPECT_EQ(result.type, ValueType::Double);
  return std::bit_cast<uint64_t>(platform::GetDouble(result));
}

// Calls ToSingle on the original argument instead of narrowing what ToNumber gave, so a value
// rounded twice on its way to float would show.
uint32_t SingleBits(TypedValue argument) {
  const TypedValue result = CallCoreCommand(CoreCommand::ToSingle, 1, &argument);
  EXPECT_EQ(result.type, ValueType::Float);
  return std::bit_cast<uint32_t>(platform::GetFloat(result));
}

TEST(Commands, ToNumberAndToSingleTakeTextsByTheRuleAndNumbersByValue) {
  // Each row feeds one argument to both commands. In the "int64 to float" row, floats near 2^60
  // lie 2^37 apart, so 2^60 + 2^36 is a tie and the extra 1 lifts the value above it, giving 2^60
  // + 2^37. Doubles there lie 256 apart and would drop that 1, and the tie would then go to the
  // even 2^60.
  const struct {
    const char* what;
    TypedValue argument;
    double number;
    float single;
  } cases[] = {
      {"text", platform::MakeText("  -1.5e2x"), -150.0, -150.0f},
      {"full-width text", platform::MakeText("１２．５"), 12.5, 12.5f},
      {"none text", platform::MakeText(nullptr), 0.0, 0.0f},
      {"byte, unsigned", platform::MakeByte(200), 200.0, 200.0f},
      {"short", platform::MakeShort(-5), -5.0, -5.0f},
      {"int", platform::MakeInt(16777217), 16777217.0, 16777216.0f},
      {"int64", platform::MakeInt64((int64_t{1} << 53) + 1), 9007199254740992.0, 9007199254740992.0f},
      // one rounding to float, not two through a double (which would end on a tie and go to even)
      {"int64 to float", platform::MakeInt64((int64_t{1} << 60) + (int64_t{1} << 36) + 1), 0x1p60 + 0x1p36,
       0x1p60f + 0x1p37f},
      {"logical", platform::MakeLogical(true), 1.0, 1.0f},
      {"float", platform::MakeFloat(0.3f), static_cast<double>(0.3f), 0.3f},
      {"double", platform::MakeDouble(0.1), 0.1, 0.1f},
      {"date-time", platform::MakeDateTime(45000.5), 0.0, 0.0f},
      {"byte array", TypedValue{0x1234, ValueType::ByteArray}, 0.0, 0.0f},
      {"no value", TypedValue{}, 0.0, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The same argument is used again on the next line, so this call must leave a text readable.
    EXPECT_EQ(NumberBits(c.argument), std::bit_cast<uint64_t>(c.number));
    EXPECT_EQ(SingleBits(c.argument), std::bit_cast<uint32_t>(c.single));
  }
}

TEST(Commands, ToSingleGivesInfinityBeyondTheFloatRange) {
  EXPECT_EQ(SingleBits(platform::MakeText("1e39")), std::bit_cast<uint32_t>(std::numeric_limits<float>::infinity()));
  // The value lies more than half a step beyond the largest float, about 3.4028235e38, so it
  // rounds to infinity and keeps its sign.
  EXPECT_EQ(SingleBits(platform::MakeDouble(-3.4028236e38)),
            std::bit_cast<uint32_t>(-std::numeric_limits<float>::infinity()));
  // Only the sign bit is set: the minus of a zero survives the conversion.
  EXPECT_EQ(SingleBits(platform::MakeText("-0")), 0x80000000u);
}

TEST(Commands, PowerTakesTwoNumbers) {
  const TypedValue args[] = {platform::MakeDouble(0.7), platform::MakeDouble(2.0)};
  // The comparison is exact, so the power must equal the once-rounded product to the last bit.
  EXPECT_EQ(platform::GetDouble(CallCoreCommand(CoreCommand::Power, 2, args)), 0.7 * 0.7);
  // A text and an integer are mixed here to show that both operands are converted to numbers
  // first.
  const TypedValue texts[] = {platform::MakeText("3"), platform::MakeInt(3)};
  EXPECT_EQ(platform::GetDouble(CallCoreCommand(CoreCommand::Power, 2, texts)), 27.0);
}

// FormatText's result as a string, or "<none>"; the result is freed as the routines free it.
std::string Format(std::initializer_list<TypedValue> args) {
  char* text = platform::TakeText(CallLibraryCommand(LibraryCommand::FormatText, static_cast<int32_t>(args.size()),
                                                     args.begin()));
  // A null result stands for "none", and there is nothing to free.
  if (text == nullptr) return "<none>";
  // The characters must be copied before the memory is released below.
  std::string result = text;
  platform::FreeMemory(text);
  return result;
}

TEST(Commands, FormatTextFormatsByTheNumberRule) {
  using platform::MakeDouble;
  using platform::MakeText;
  // 0.0625 is exact in binary, so this is a true half at three places; it goes away from zero,
  // where half-to-even would give 0.062.
  EXPECT_EQ(Format({MakeText("%.3f"), MakeDouble(0.0625)}), "0.063");
  EXPECT_EQ(Format({MakeText("%.3f"), MakeDouble(-0.0004)}), "-0.000");
  EXPECT_EQ(Format({MakeText("%.3f"), platform::MakeFloat(0.3f)}), "0.300");
  // Infinity's text 1.#INF is cut to three places as if it were digits: the dropped F rounds the N
  // up to O.
  EXPECT_EQ(Format({MakeText("%.3f"), MakeDouble(std::numeric_limits<double>::infinity())}), "1.#IO");
  // The exponent is written with at least three digits.
  EXPECT_EQ(Format({MakeText("%.13g"), MakeDouble(1e20)}), "1e+020");
  EXPECT_EQ(Format({MakeText("%f"), MakeDouble(2.5)}), "2.500000");
  // 0.25 is again an exact half and becomes 0.3; %% takes no value from the list.
  EXPECT_EQ(Format({MakeText("口径 %d mm, %s: %.1f%%"), platform::MakeInt(100), MakeText("流速"), MakeDouble(0.25)}),
            "口径 100 mm, 流速: 0.3%");
  EXPECT_EQ(Format({MakeText("%u"), platform::MakeInt(-1)}), "4294967295");
}

TEST(Commands, FormatTextGivesNoneForWhatItCannotFormat) {
  using platform::MakeDouble;
  using platform::MakeText;
  // Format runs while the table is being built, so each row already holds its finished string.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"byte array", Format({MakeText("%.3f"), TypedValue{1, ValueType::ByteArray}})},
      {"64-bit integer", Format({MakeText("%.3f"), platform::MakeInt64(5)})},
      {"date-time", Format({MakeText("%.3f"), platform::MakeDateTime(1.0)})},
      {"unformattable value even when unused", Format({MakeText("x"), platform::MakeInt64(5)})},
      {"too few values", Format({MakeText("%.3f %.3f"), MakeDouble(1.0)})},
      {"a text for a number", Format({MakeText("%.3f"), MakeText("1")})},
      {"a width", Format({MakeText("%8.3f"), MakeDouble(1.0)})},
      {"an unfinished conversion", Format({MakeText("%.3"), MakeDouble(1.0)})},
      {"an empty output", Format({MakeText("")})},
      {"no format", Format({MakeDouble(1.0)})},
  };
  // An empty output also comes back as null, so callers cannot tell it from a failed format.
  for (const auto& c : cases) EXPECT_EQ(c.text, "<none>") << c.what;
}

}  // namespace
