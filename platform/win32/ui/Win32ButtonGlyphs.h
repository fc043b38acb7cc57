// The standard glyphs of the forms' OK and Cancel buttons: a green tick and a red cross, drawn
// here rather than taken from any toolkit.
#pragma once

#include <windows.h>

namespace zarn {

enum class ButtonGlyph { Tick, Cross };

// Shows the glyph beside the button's caption. Buttons of version 6 of the common controls
// show it; older ones show the caption alone. Each glyph is made once and kept for the
// program's life, as the system's shared icons are.
void SetButtonGlyph(HWND button, ButtonGlyph glyph);

}  // namespace zarn
