// Draws a tone's trace as a PNG picture with Qt's painter: the samples over time with a
// time axis in milliseconds and the envelope's phases marked (layout in TonePlotLayout.h).
#pragma once

#include <optional>
#include <string>

#include "app/zarn_tone/ToneTrace.h"

// Writes the picture to file (replaced only once it is complete); the reason when it cannot.
// Makes its own offscreen Qt application when the program has none.
std::optional<std::string> WriteTonePlot(const ToneTrace& trace, const std::string& file);
