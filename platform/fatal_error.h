#pragma once
// The fatal-error stop. Its messages are code page 936 texts.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

inline constexpr const char kDefinitionUnreadable[] = "载入窗口模板数据段出错!";
inline constexpr const char kStartWindowFailed[] = "载入启动窗口失败";

// A text composed without the heap: the fatal-error texts are made where memory may have run out.
// What does not fit is cut before the first character that does not fit whole, and nothing follows.
class FatalText {
 public:
  static constexpr size_t kCapacity = 512;
  void Append(std::string_view bytes);
  void AppendNumber(long long value);
  std::string_view View() const { return {data_, size_}; }
  const char* CStr() const { return data_; }

 private:
  char data_[kCapacity + 1] = {};
  size_t size_ = 0;
  bool cut_ = false;
};

// "分配 <size> 字节内存失败!"
FatalText AllocationFailureMessage(size_t size);

// The message box text: "运行时出错!" CR LF CR LF, then the code and the message where they are given.
FatalText ComposeFatalErrorText(std::string_view message, int32_t code);

// Stops all event dispatch, shows the error box, and ends the program with -1 without running the
// end routines. Never returns.
[[noreturn]] void RaiseFatalError(const char* message, int32_t code);

}  // namespace platform
