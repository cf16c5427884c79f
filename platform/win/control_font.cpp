/*
 * Turns a stored font record into a GDI font, overriding some fields with fixed values and
 * converting the face name to UTF-16.
 */
#include "platform/win/control_font.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/win/text_encoding.h"

namespace platform::win {

LOGFONTW ControlLogFont(const StoredFont& stored) {
  LOGFONTW font{};
  font.lfHeight = stored.height;
  font.lfWidth = stored.width;
  font.lfEscapement = stored.escapement;
  font.lfOrientation = stored.orientation;
  font.lfWeight = stored.weight;
  font.lfItalic = stored.italic;
  font.lfUnderline = stored.underline;
  font.lfStrikeOut = stored.strikeOut;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = 0;
  font.lfClipPrecision = 0;
  font.lfQuality = PROOF_QUALITY;
  font.lfPitchAndFamily = 0;
  // The length is bounded by the array, so a name filling it without a terminating zero is not
  // read past its end.
  const std::wstring face = WideFromGbk({stored.faceName, strnlen(stored.faceName, sizeof stored.faceName)});
  // At most 31 units are copied; the zeroed structure supplies the terminator.
  const size_t length = std::min(face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::copy_n(face.begin(), length, font.lfFaceName);
  return font;
}

HFONT CreateControlFont(const StoredFont& stored) {
  const LOGFONTW font = ControlLogFont(stored);
  return CreateFontIndirectW(&font);
}

}  // namespace platform::win
