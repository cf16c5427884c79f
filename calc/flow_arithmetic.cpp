#include "calc/flow_arithmetic.h"

#include <cmath>

namespace calc {

// Every long double step below rounds to the 64-bit significand only while the x87 unit is in
// extended precision, the mode the program's start sets and nothing changes afterwards.

double Power(double x, double y) {
  return static_cast<double>(std::pow(static_cast<long double>(x), static_cast<long double>(y)));
}

double BoreRadius(double bore) {
  return static_cast<double>(static_cast<long double>(bore) / static_cast<long double>(ConstantBlock.BoreScale));
}

double FlowFromVelocity(float velocity, double radiusSquared) {
  const long double area = static_cast<long double>(velocity) * static_cast<long double>(radiusSquared);
  const long double flow = area * static_cast<long double>(ConstantBlock.FlowFactor);
  return static_cast<double>(flow);
}

double VelocityFromFlow(float flow, double radiusSquared) {
  const long double perArea = static_cast<long double>(flow) / static_cast<long double>(ConstantBlock.FlowFactor);
  const long double velocity = perArea / static_cast<long double>(radiusSquared);
  return static_cast<double>(velocity);
}

}  // namespace calc
