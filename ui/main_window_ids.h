#pragma once
// The identities of the main window and of the controls that the conversions read and write.
#include <cstdint>

namespace ui {

inline constexpr uint32_t kMainWindow = 0x52010001;  // window id in every platform call

// upper row: velocity to flow
inline constexpr uint32_t kUpperBoreList = 0x1601000a;  // 组合框1
inline constexpr uint32_t kVelocityInput = 0x1601000c;  // 编辑框1
inline constexpr uint32_t kFlowResult = 0x1601000d;     // 编辑框2
inline constexpr uint32_t kUpperButton = 0x16010010;    // 按钮1

// lower row: flow to velocity
inline constexpr uint32_t kLowerBoreList = 0x1601007f;  // 组合框2
inline constexpr uint32_t kFlowInput = 0x1601007e;      // 编辑框4
inline constexpr uint32_t kVelocityResult = 0x1601007d; // 编辑框3
inline constexpr uint32_t kLowerButton = 0x1601007a;    // 按钮2

}  // namespace ui
