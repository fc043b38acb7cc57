// The forms' dialog font. The forms were laid out for "MS Sans Serif" at 8 points (11
// pixels; 13 for larger text), which every Windows has. Where a system lacks it (Wine
// without its own fonts) the nearest sans serif of the same metrics stands in: Arial or its
// metric twin Liberation Sans, as the forms use on Linux.
#pragma once

#include <string>

#include <windows.h>

namespace zarn {

// The first of the faces above that the system has; empty when it has none of them.
const std::string& DialogFontFace();

// The dialog font at a height in pixels (the caller frees it); without any of the faces,
// whatever sans serif the system chooses.
HFONT MakeDialogFont(int pixelHeight);

}  // namespace zarn
