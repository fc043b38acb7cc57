// The hit test: which menu entry the last recorded click chose.
#pragma once

class TMenuRodent;

bool IsClickedEntry(TMenuRodent& entry);
// The program entry of the current MenuMode under the last recorded click, or null.
TMenuRodent* FindClickedEntry();
