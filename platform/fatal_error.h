#pragma once
// The fatal-error stop. Its messages are code page 936 texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr const char kDefinitionUnreadable[] = "载入窗口模板数据段出错!";
inline constexpr const char kStartWindowFailed[] = "载入启动窗口失败";

// "分配 <size> 字节内存失败!"
std::string AllocationFailureMessage(size_t size);

// The message box text: "运行时出错!" CR LF CR LF, then the code and the message where they are given.
std::string ComposeFatalErrorText(std::string_view message, int32_t code);

// Stops all event dispatch, shows the error box, and ends the program with -1 without running the
// end routines. Never returns.
[[noreturn]] void RaiseFatalError(const char* message, int32_t code);

}  // namespace platform
