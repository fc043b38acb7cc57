// Marsh Loop for a screen reader: its buttons, signals, points and platforms named as buttons
// (a press on one is a click on it), the line and the board as regions, and the status lines
// whose news is read out.
#pragma once

#include "LoopLine.h"
#include "LoopScreen.h"

namespace marsh {
using namespace zarn;

// Names what DrawScreen has just drawn; the game calls it after each paint.
void NameScreen(const LoopLine& game, const ScreenState& screen);

}  // namespace marsh
