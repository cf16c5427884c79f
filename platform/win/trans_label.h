#pragma once
// The transparent label's one seam for tests: how a label makes its font. A label whose font cannot
// be made draws its caption in the system's default GUI font; tests replace the maker to see that.
#include <windows.h>

#include "platform/window_definition.h"

namespace platform::win {

using LabelFontMaker = HFONT (*)(const StoredFont& stored);

// Labels made from now on make their font with this (nullptr: the control-font rule, as always in the
// program); returns the maker that was in use.
LabelFontMaker ReplaceLabelFontMaker(LabelFontMaker maker);

}  // namespace platform::win
