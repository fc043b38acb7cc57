// The hit test: which program entry the last recorded click landed on.
#include "menu/MenuSys.h"

#include "menu/MenuData.h"

using namespace zarn;

bool IsClickedEntry(TMenuRodent& entry) {
  return entry.InGroup(MenuMode) && entry.ContainsClick() && entry.GetAction() > 0;
}

TMenuRodent* FindClickedEntry() {
  if (!MenuEntries) return nullptr;
  return MenuEntries->FirstMatch(IsClickedEntry);
}
