// Font configuration takes a good part of start-up (reading the system's font settings),
// and nothing needs it before the first font is registered: it is loaded on another thread
// while the application connects to the display.
#pragma once

namespace zarn {

// Starts loading the font configuration; before the QApplication is made, so that the two overlap.
void StartFontWarmUp();
// Waits for it to be loaded; called before the first use of fonts, and again harmlessly.
void FinishFontWarmUp();

}  // namespace zarn
