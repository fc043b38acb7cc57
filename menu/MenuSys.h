// The catalogue, the hit test and the painting of the menu.
#pragma once

class TMenuRodent;

// Builds MenuEntries once at start-up; a failure leaves it null and is not reported.
void BuildCatalogue();
bool IsClickedEntry(TMenuRodent& entry);
// The program entry of the current MenuMode under the last recorded click, or null.
TMenuRodent* FindClickedEntry();

void PaintEntry(TMenuRodent& entry);
// Draws the menu or the missing-program screen, by MenuMode.
void PaintMenu();
