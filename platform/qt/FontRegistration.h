// Registering a font with Qt's font database first lists every font of the system, which
// nothing on the way to the first paint needs: the cell screen draws from the file itself.
// So the registration runs on another thread while start-up goes on.
#pragma once

#include <QString>

// Starts registering the font file; a registration still running is waited for first.
void RegisterFontInBackground(const QString& file);
// Waits for the registration to end: before Qt's font database is asked for the registered
// family, and before the application object goes. Harmless when none is running.
void AwaitFontRegistration();
