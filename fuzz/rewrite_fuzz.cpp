// The input boxes' rewrite on focus loss, on any text, through the box's own rule: what it leaves is
// empty for a zero or no number, is never "0", and is left unchanged by the next rewrite; an
// infinity's text reads back as its leading "1" or "-1", which is then stable.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calc/text_to_number.h"
#include "platform/number_box_rewrite.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view before, const std::string& after) {
  std::fprintf(stderr, "%s: \"%.64s\" was rewritten as \"%s\"\n", what, std::string(before).c_str(),
               after.c_str());
  std::abort();
}

// The text a box holding `text` shows after losing the focus.
std::string After(std::string_view text) {
  const std::optional<std::string> rewritten = platform::RewrittenNumberText(text);
  return rewritten ? *rewritten : std::string(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> rewritten = platform::RewrittenNumberText(text);
  if (rewritten && *rewritten == text) Fail("rewritten to itself", text, *rewritten);
  std::string first = rewritten ? *rewritten : std::string(text);

  const double value = calc::ReadNumber(text);
  if (std::isnan(value)) Fail("a NaN read", text, first);
  if (first == "0") Fail("a zero shown", text, first);
  if ((value == 0) != first.empty()) Fail("empty exactly for zero", text, first);

  if (std::isinf(value)) {
    if (first != (value < 0 ? "-1.#INF" : "1.#INF")) Fail("an infinity", text, first);
    first = After(first);
    if (first != (value < 0 ? "-1" : "1")) Fail("an infinity read back", text, first);
  }
  if (platform::RewrittenNumberText(first)) Fail("not stable", first, After(first));
  return 0;
}
