#pragma once
// The arithmetic of the two conversions and the constants they use.
#include <bit>
#include <cfloat>
#include <cstdint>

namespace calc {

static_assert(LDBL_MANT_DIG == 64, "the conversions need long double with a 64-bit significand (x87)");

// The program's only constants, together and in this order in one read-only block.
struct Constants {
  char EmptyText[1];  // stands for a text that a read returned as none
  double BoreScale;   // bore in mm / BoreScale = pipe radius in m
  // 3600 s/h x 3.1415 as double arithmetic gives it, one unit in the last place above the double
  // nearest to 11309.4: its last bit decides the third decimal of some results.
  double FlowFactor;
  char ResultFormat[5];  // both results
};

inline constexpr Constants ConstantBlock{"", 2000.0, std::bit_cast<double>(uint64_t{0x40C616B333333334}), "%.3f"};

static_assert(ConstantBlock.FlowFactor == 3600.0 * 3.1415);

// x to the power y, evaluated with the 64-bit significand and rounded once to double.
double Power(double x, double y);

// D / BoreScale, formed with the 64-bit significand and then stored as a double.
double BoreRadius(double bore);

// (velocity x radiusSquared) x FlowFactor, each step rounded to the 64-bit significand, then to double.
double FlowFromVelocity(float velocity, double radiusSquared);

// (flow / FlowFactor) / radiusSquared, each step rounded to the 64-bit significand, then to double.
double VelocityFromFlow(float flow, double radiusSquared);

}  // namespace calc
