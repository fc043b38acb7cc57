// The zarn-tone command's pictures on Linux, drawn with Qt's painter (layout in
// TonePlotLayout.h). The drawing lives in a module of its own (CommandModule.h),
// zarn-tone-plot.so, which the command loads only when asked for a picture: Qt's GUI library
// and the forty libraries it brings would otherwise be loaded by every export and every usage
// message.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/zarn_tone/ToneTrace.h"

// The module's file name in the command's folder, and the name of its one entry.
inline constexpr char kTonePlotModule[] = "zarn-tone-plot.so";
inline constexpr char kTonePlotEntry[] = "ZarnToneDrawPlot";

// The module's entry: draws the trace as a PNG picture into png; false, with why set, when it
// cannot. Makes its own offscreen Qt application when the program has none.
extern "C" bool ZarnToneDrawPlot(const ToneTrace& trace, std::vector<std::uint8_t>& png, std::string& why);
using TonePlotEntry = decltype(&ZarnToneDrawPlot);

// In the command: loads the module and draws through it; the reason when it cannot.
std::optional<std::string> DrawTonePlot(const ToneTrace& trace, std::vector<std::uint8_t>& png);
