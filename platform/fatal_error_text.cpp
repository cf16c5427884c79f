#include <string>

#include "platform/fatal_error.h"

namespace platform {

std::string AllocationFailureMessage(size_t size) {
  std::string text = "分配 ";
  text += std::to_string(size);
  text += " 字节内存失败!";
  return text;
}

std::string ComposeFatalErrorText(std::string_view message, int32_t code) {
  std::string text = "运行时出错!\r\n\r\n";
  if (code != 0) {
    text += "错误代码：";
    text += std::to_string(code);
    text += "\r\n\r\n";
  }
  if (!message.empty()) {
    text += "错误信息：";
    text += message;
    text += "\r\n";
  }
  return text;
}

}  // namespace platform
