#pragma once
// The routines behind the two "计算" buttons. They take no arguments and return nothing: each reads
// its row's input box and bore list through the platform, computes, and writes its result box.

namespace calc {

void CalcFlowFromVelocity();  // upper row: velocity in m/s to flow in m3/h
void CalcVelocityFromFlow();  // lower row: flow in m3/h to velocity in m/s

}  // namespace calc
