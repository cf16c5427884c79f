#pragma once
// The identities of the main window, its units and the routines its events are bound to.
#include <cstdint>

namespace ui {

inline constexpr uint32_t kMainWindow = 0x52010001;  // window id in every platform call
inline constexpr uint32_t kWindowUnit = 0x06010000;  // the window itself, as a unit of its definition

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

// labels of the upper row
inline constexpr uint32_t kUpperHeading = 0x16010085;          // 透明标签11
inline constexpr uint32_t kUpperBoreHeading = 0x16010003;      // 透明标签2
inline constexpr uint32_t kUpperVelocityHeading = 0x16010002;  // 透明标签1
inline constexpr uint32_t kUpperFlowHeading = 0x16010004;      // 透明标签3
inline constexpr uint32_t kUpperVelocityUnit = 0x1601000f;     // 透明标签8
inline constexpr uint32_t kUpperFlowUnit = 0x1601000e;         // 透明标签7

// labels of the lower row
inline constexpr uint32_t kLowerHeading = 0x16010086;          // 透明标签12
inline constexpr uint32_t kLowerBoreHeading = 0x16010081;      // 透明标签9
inline constexpr uint32_t kLowerFlowHeading = 0x16010082;      // 透明标签10
inline constexpr uint32_t kLowerVelocityHeading = 0x16010080;  // 透明标签6
inline constexpr uint32_t kLowerFlowUnit = 0x1601007b;         // 透明标签4
inline constexpr uint32_t kLowerVelocityUnit = 0x1601007c;     // 透明标签5

// The routines that the definition binds, by the names the program's routine table gives them.
inline constexpr char kMainWindowCreated[] = "MainWindowCreated";
inline constexpr char kCalcFlowFromVelocity[] = "CalcFlowFromVelocity";
inline constexpr char kCalcVelocityFromFlow[] = "CalcVelocityFromFlow";

}  // namespace ui
