// Shortcuts that write through the one system object without naming it.
#pragma once

#include <string>

#include "framework/Types.h"

namespace zarn {

void SetHighlightColours();
void SetNormalColours();
// Holds the handler for 2 s (or until the user's OK); see TSystem::ShowStatusMessage.
void ShowStatusMessage(const std::string& text);
// Shows for the given time while the simulation runs on; see TSystem::ShowTimedStatusMessage.
void ShowTimedStatusMessage(const std::string& text, int milliseconds);
void WriteAt(int column, int row, const std::string& text);
void WriteLine(int column, int& row, const std::string& text);
// Writes in the colour, which stays in force.
void WriteColoured(TColour colour, const std::string& text);
// Writes in white, then leaves the normal colours in force.
void WriteWhiteAt(int column, int row, const std::string& text);

}  // namespace zarn
