// Painting the menu, or the screen that names a program that could not be found.
#pragma once

class TMenuRodent;

void PaintEntry(TMenuRodent& entry);
// Draws the menu or the missing-program screen, by MenuMode.
void PaintMenu();
