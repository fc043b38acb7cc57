// Painting the menu, or the screen that names a program that could not be found.
#pragma once

class TMenuRodent;

void PaintEntry(TMenuRodent& entry);
// Draws the menu or the missing-program screen, by MenuMode.
void PaintMenu();
// Draws the keyboard focus, once a key has been used: a white marker in the blank cell on each
// side of the focused entry, so that the entry's own colours stay as they are. previous is the
// entry the focus has just left (an index in MenuEntries, or -1): its markers are wiped.
void PaintFocus(int previous = -1);
