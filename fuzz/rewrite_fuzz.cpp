// The input boxes' rewrite on focus loss, on any text: read the number it begins with, write it
// under "%.13g". A finite number so written must survive the next rewrite unchanged; an infinity
// reads back as its leading "1" or "-1" and is then stable.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/number_to_text.h"
#include "calc/text_to_number.h"

namespace {

std::string Rewrite(std::string_view text) { return calc::FormatGeneral(calc::ReadNumber(text), 13); }

[[noreturn]] void Fail(const char* what, const std::string& first, const std::string& second) {
  std::fprintf(stderr, "%s: \"%s\" was rewritten as \"%s\"\n", what, first.c_str(), second.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = calc::ReadNumber(text);
  const std::string first = calc::FormatGeneral(value, 13);
  if (std::isnan(value)) Fail("a NaN read", std::string(text.substr(0, 64)), first);

  if (std::isinf(value)) {
    const std::string second = Rewrite(first);
    if (second != (value < 0 ? "-1" : "1")) Fail("an infinity", first, second);
    if (Rewrite(second) != second) Fail("not stable", second, Rewrite(second));
    return 0;
  }
  const std::string second = Rewrite(first);
  if (second != first) Fail("not stable", first, second);
  return 0;
}
