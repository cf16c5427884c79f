// The platform's memory and the text of its fatal-error box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/fatal_error.h"
#include "platform/memory.h"
#include "support/fake_runtime.h"

namespace {

TEST(Memory, NewTextCopiesTheBytesAndGivesNoneForEmpty) {
  EXPECT_EQ(platform::NewText(""), nullptr);
  char* text = platform::NewText("流量 m3/h");
  ASSERT_NE(text, nullptr);
  EXPECT_STREQ(text, "流量 m3/h");
  EXPECT_EQ(std::strlen(text), 9u);  // GBK: two bytes a character
  platform::FreeMemory(text);
}

TEST(Memory, AFailedRequestRaisesTheFatalErrorWithItsSize) {
  platform::SetAllocationFailureHook([](size_t size) { return size == 1000; });
  try {
    platform::AllocateMemory(1000);
    ADD_FAILURE() << "the failed request returned";
  } catch (const fake::FatalErrorRaised& error) {
    EXPECT_EQ(error.message, "分配 1000 字节内存失败!");
    EXPECT_EQ(error.code, 0);
  }
  void* other = platform::AllocateMemory(999);  // only the failing request fails
  platform::FreeMemory(other);
  platform::SetAllocationFailureHook(nullptr);
}

TEST(FatalErrorText, IsComposedFromCodeAndMessage) {
  EXPECT_EQ(platform::ComposeFatalErrorText(platform::kStartWindowFailed, 0).View(),
            "运行时出错!\r\n\r\n错误信息：载入启动窗口失败\r\n");
  EXPECT_EQ(platform::ComposeFatalErrorText(platform::kDefinitionUnreadable, 0).View(),
            "运行时出错!\r\n\r\n错误信息：载入窗口模板数据段出错!\r\n");
  EXPECT_EQ(platform::ComposeFatalErrorText("x", -7).View(), "运行时出错!\r\n\r\n错误代码：-7\r\n\r\n错误信息：x\r\n");
  EXPECT_EQ(platform::ComposeFatalErrorText("", 12).View(), "运行时出错!\r\n\r\n错误代码：12\r\n\r\n");
  EXPECT_EQ(platform::ComposeFatalErrorText("", 0).View(), "运行时出错!\r\n\r\n");
}

TEST(FatalErrorText, ALongMessageIsCutBeforeAWholeCharacter) {
  const std::string head = "运行时出错!\r\n\r\n错误信息：";
  const size_t room = platform::FatalText::kCapacity - head.size();
  std::string message(platform::FatalText::kCapacity, 'x');
  message.replace(room - 1, 2, "流");  // its lead byte is the last that fits, its trail byte would not
  const platform::FatalText text = platform::ComposeFatalErrorText(message, 0);
  EXPECT_EQ(text.View(), head + message.substr(0, room - 1));
  EXPECT_EQ(std::string_view(text.CStr()), text.View());
}

TEST(FatalErrorText, IsCodePage936) {
  // "运行时出错!" in GBK: the box converts it with code page 936 whatever the system's own code page.
  const std::string text(platform::ComposeFatalErrorText("", 0).View());
  EXPECT_EQ(text.substr(0, 10), "\xD4\xCB\xD0\xD0\xCA\xB1\xB3\xF6\xB4\xED");
}

}  // namespace
