// Text helpers of the user-input dialogs.
#pragma once

#include <string>

class TBerthInput;

// The berth input form; the application owns it.
extern TBerthInput* BerthInput;

// The first count characters of text; the whole text when it is not longer; empty below 1.
std::string TruncateText(const std::string& text, int count);
