// Draws a tone's trace as a PNG picture with GDI, encoded by the Windows Imaging Component:
// the same picture as on Linux (layout in TonePlotLayout.h), in the system's own fonts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/zarn_tone/ToneTrace.h"

// Draws the trace as a PNG picture into png; the reason when it cannot.
std::optional<std::string> DrawTonePlot(const ToneTrace& trace, std::vector<std::uint8_t>& png);
