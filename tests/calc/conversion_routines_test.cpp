// The two routines behind the "计算" buttons, over a stand-in window: what they read, what they
// write, that every text they obtained is freed (LeakSanitizer watches natively), and what a failed
// memory request does in the middle of a run.
#include <gtest/gtest.h>

#include <string>

#include "calc/conversion_routines.h"
#include "calc/fpu_mode.h"
#include "platform/memory.h"
#include "support/fake_runtime.h"
#include "ui/main_window_ids.h"

namespace {

class ConversionRoutines : public ::testing::Test {
 protected:
  void SetUp() override {
    calc::ResetFpu();
    fake::Units().clear();
  }
  void TearDown() override {
    platform::SetAllocationFailureHook(nullptr);
    fake::Units().clear();
  }

  static void Type(uint32_t unit, const std::string& text) { fake::Units()[unit].text = text; }
  static const fake::Unit& Box(uint32_t unit) { return fake::Units()[unit]; }
};

struct Case {
  const char* input;
  const char* bore;
  const char* result;
};

TEST_F(ConversionRoutines, UpperRowWritesTheFlow) {
  const Case cases[] = {{"0.3", "2", "0.003"},       {"1", "100", "28.274"},     {"2.75", "1400", "15239.416"},
                        {"7.3", "2000", "82558.622"}, {"0.25", "600", "254.462"}, {"", "2", "0.000"},
                        {"-0.001", "2", "-0.000"},    {"1e+039", "50", "1.#IO"},
                        {"3.4e+038", "2000", "3845195945878148000000000000000000000000000.000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " with " + c.bore);
    Type(ui::kVelocityInput, c.input);
    Type(ui::kUpperBoreList, c.bore);
    const int writes = Box(ui::kFlowResult).writes;
    calc::CalcFlowFromVelocity();
    EXPECT_EQ(Box(ui::kFlowResult).text, c.result);
    EXPECT_EQ(Box(ui::kFlowResult).writes, writes + 1);
    EXPECT_EQ(Box(ui::kVelocityInput).text, c.input);  // inputs are only read
    EXPECT_EQ(Box(ui::kVelocityResult).writes, 0);     // the other row is untouched
  }
}

TEST_F(ConversionRoutines, LowerRowWritesTheVelocity) {
  const Case cases[] = {{"0.1", "2", "8.842"},     {"10", "50", "1.415"},     {"66.6", "2", "5888.906"},
                        {"1111.1", "2", "98245.705"}, {"-0.1", "2", "-8.842"}, {"", "2000", "0.000"},
                        {"-1e+039", "2", "-1.#IO"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.input) + " with " + c.bore);
    Type(ui::kFlowInput, c.input);
    Type(ui::kLowerBoreList, c.bore);
    calc::CalcVelocityFromFlow();
    EXPECT_EQ(Box(ui::kVelocityResult).text, c.result);
    EXPECT_EQ(Box(ui::kFlowResult).writes, 0);
  }
}

TEST_F(ConversionRoutines, TheTypedValueIsFoldedAndPassesThroughAFloat) {
  Type(ui::kVelocityInput, "１２．５");  // full-width forms: the routine's reading folds them
  Type(ui::kUpperBoreList, "2000");
  calc::CalcFlowFromVelocity();
  EXPECT_EQ(Box(ui::kFlowResult).text, "141367.500");
}

TEST_F(ConversionRoutines, RepeatedClicksWriteTheSameText) {
  Type(ui::kVelocityInput, "5.25");
  Type(ui::kUpperBoreList, "1400");
  for (int i = 0; i < 3; ++i) {
    calc::CalcFlowFromVelocity();
    EXPECT_EQ(Box(ui::kFlowResult).text, "29093.431");
  }
  EXPECT_EQ(Box(ui::kFlowResult).writes, 3);
  EXPECT_EQ(calc::FpuControlWord(), calc::kExtendedPrecisionControlWord);
}

TEST_F(ConversionRoutines, AFailedMemoryRequestStopsTheRunWithTheAllocationMessage) {
  Type(ui::kVelocityInput, "0.3");
  Type(ui::kUpperBoreList, "2");
  // The third request of the run is the result text, "0.003" with its terminating zero.
  static int requests;
  requests = 0;
  platform::SetAllocationFailureHook([](size_t) { return ++requests == 3; });
  try {
    calc::CalcFlowFromVelocity();
    FAIL() << "the run went on after the failed request";
  } catch (const fake::FatalErrorRaised& error) {
    EXPECT_EQ(error.message, "分配 6 字节内存失败!");
    EXPECT_EQ(error.code, 0);
  }
  EXPECT_EQ(Box(ui::kFlowResult).writes, 0);
}

}  // namespace
