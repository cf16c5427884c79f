/*
 * Judges typed characters by code range alone, and rewrites finished text by reading and
 * reformatting it.
 */
#include "platform/number_box_rewrite.h"

#include "calc/number_to_text.h"
#include "calc/text_to_number.h"

namespace platform {

bool NumberBoxAccepts(uint32_t code) {
  if (code < 32) return true;
  return (code >= '0' && code <= '9') || code == '-' || code == '.';
}

std::optional<std::string> RewrittenNumberText(std::string_view text) {
  std::string rewritten = calc::FormatGeneral(calc::ReadNumber(text), 13);
  // Cleared before the comparison, so an empty box stays untouched.
  if (rewritten == "0") rewritten.clear();
  if (rewritten == text) return std::nullopt;
  return rewritten;
}

}  // namespace platform
