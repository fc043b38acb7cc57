// Draws a tone's trace as a PNG picture with GDI, encoded by the Windows Imaging Component:
// the same picture as on Linux (layout in TonePlotLayout.h), in the system's own fonts.
#pragma once

#include <optional>
#include <string>

#include "app/zarn_tone/ToneTrace.h"

// Writes the picture to file (replaced only once it is complete); the reason when it cannot.
std::optional<std::string> WriteTonePlot(const ToneTrace& trace, const std::string& file);
