/*
 * Builds the fatal-error messages in a buffer held inside the object. The composing functions add
 * their pieces in order through Append, which alone guards the capacity and keeps the closing zero
 * in place.
 */
#include <charconv>
#include <cstring>

#include "platform/fatal_error.h"

namespace platform {

void FatalText::Append(std::string_view bytes) {
  if (cut_) return;  // nothing after a cut: no stray part of a later piece
  size_t count = bytes.size() < kCapacity - size_ ? bytes.size() : kCapacity - size_;
  if (count < bytes.size()) {
    // cut before a double-byte character that would lose its trail byte
    size_t whole = 0;
    // With 3 bytes left and two double-byte characters to add, whole stops at 2, since 2 + 2
    // exceeds 3. The walk starts at the piece's first byte, so each piece must begin on a
    // character boundary.
    while (whole < count) {
      const size_t width = static_cast<unsigned char>(bytes[whole]) >= 0x80 ? 2 : 1;
      if (whole + width > count) break;
      whole += width;
    }
    count = whole;
    cut_ = true;
  }
  std::memcpy(data_ + size_, bytes.data(), count);
  size_ += count;
  data_[size_] = '\0';
}

void FatalText::AppendNumber(long long value) {
  // A 64-bit value needs at most 20 characters, sign included.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  Append(std::string_view(digits, static_cast<size_t>(end - digits)));
}

FatalText AllocationFailureMessage(size_t size) {
  FatalText text;
  text.Append("分配 ");
  text.AppendNumber(static_cast<long long>(size));
  text.Append(" 字节内存失败!");
  return text;
}

FatalText ComposeFatalErrorText(std::string_view message, int32_t code) {
  FatalText text;
  text.Append("运行时出错!\r\n\r\n");
  if (code != 0) {
    text.Append("错误代码：");
    text.AppendNumber(code);
    text.Append("\r\n\r\n");
  }
  if (!message.empty()) {
    text.Append("错误信息：");
    text.Append(message);
    text.Append("\r\n");
  }
  return text;
}

}  // namespace platform
