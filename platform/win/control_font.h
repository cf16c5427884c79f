#pragma once
// The one rule by which a control's font is made from the LOGFONT stored in the definition.
#include <windows.h>

#include "platform/window_definition.h"

namespace platform::win {

// The character set becomes DEFAULT_CHARSET, the output and clip precision and the pitch and family
// 0, the quality PROOF_QUALITY; everything else is used as stored. The face name is code page 936.
LOGFONTW ControlLogFont(const StoredFont& stored);

// The font made by that rule, which the caller owns (DeleteObject); nullptr when it cannot be made.
HFONT CreateControlFont(const StoredFont& stored);

}  // namespace platform::win
