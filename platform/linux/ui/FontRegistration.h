// Registering a font with Qt's font database first lists every font of the system, which
// nothing on the way to the first paint needs: the cell screen draws from the file itself.
// So the registration waits until the main window has been painted, or until a form asks the
// database for the family, whichever comes first; a copy that never paints never pays for it.
#pragma once

#include <string>

namespace zarn {

// Registers the font file (a path of the system's bytes) once the main window has been
// painted, or when first needed.
void RegisterFontLater(const std::string& file);
// Registers what waits: before Qt's font database is asked for a registered family, and once
// the main window has been painted. Nothing when nothing waits.
void RegisterPendingFonts();

}  // namespace zarn
