// Shortcuts that write through the one system object without naming it.
#pragma once

#include <string>

#include "framework/Types.h"

void SetHighlightColours();
void SetNormalColours();
void ShowStatusMessage(const std::string& text);
void WriteAt(int column, int row, const std::string& text);
void WriteLine(int column, int& row, const std::string& text);
// Writes in the colour, which stays in force.
void WriteColoured(TColour colour, const std::string& text);
// Writes in white, then leaves the normal colours in force.
void WriteWhiteAt(int column, int row, const std::string& text);
