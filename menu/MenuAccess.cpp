#include "menu/MenuAccess.h"

#include "framework/AccessibleScreen.h"
#include "framework/System.h"
#include "menu/MenuData.h"

using namespace zarn;

namespace {

int FocusedEntry = -1;
std::function<void(int)> FocusRequestHandler;
// The mode last described: the missing-program screen is read out once, when it appears.
int DescribedMode = -1;

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

zarn::AccessibleArea EntryArea(const TMenuRodent& entry) {
  zarn::AccessibleArea area;
  area.First = {entry.FLeft, entry.FTop};
  area.Last = {entry.FRight, entry.FBottom};
  if (entry.GetAction() > 0) {
    area.Role = zarn::AreaRole::Button;
    area.Name = AccessibleEntryName(entry);
    area.Description = entry.FPresent ? "installed" : "not installed";
  } else {
    area.Role = zarn::AreaRole::Heading;
    area.Name = Trimmed(entry.FText);
  }
  return area;
}

std::vector<zarn::AccessibleArea> MenuAreas() {
  std::vector<zarn::AccessibleArea> areas;
  if (!MenuEntries) return areas;
  for (std::size_t i = 0; i < MenuEntries->Count(); ++i) areas.push_back(EntryArea(*MenuEntries->Items(i)));
  return areas;
}

// Any press returns from the missing-program screen: one button over the whole screen.
std::vector<zarn::AccessibleArea> MissingProgramAreas(const zarn::AccessibleScreen& screen) {
  zarn::AccessibleArea area;
  area.Name = "Continue";
  area.Description = "back to the menu";
  area.First = {1, 1};
  area.Last = {screen.Columns(), screen.Rows()};
  return {area};
}

// On the missing-program screen the one button is the only place to be.
void FocusRequested(int area) {
  if (MenuMode == MenuModeMissingProgram) return;
  if (FocusRequestHandler) FocusRequestHandler(area);
  else SetAccessibleFocus(area);
}

int FocusedArea() {
  if (MenuMode == MenuModeMissingProgram) return FocusedEntry >= 0 ? 0 : -1;
  return FocusedEntry;
}

}  // namespace

std::string AccessibleEntryName(const TMenuRodent& entry) { return Trimmed(entry.FText) + ", " + entry.FCode; }

void DescribeMenu(zarn::AccessibleScreen& screen) {
  // The status rows hold menu entries, which are no news; a failed start says so itself.
  screen.SetLiveRows(0, 0);
  const bool missing = MenuMode == MenuModeMissingProgram;
  screen.SetAreas(missing ? MissingProgramAreas(screen) : MenuAreas(), FocusedArea());
  screen.SetFocusRequestHandler(FocusRequested);
  if (missing && DescribedMode != MenuMode) screen.Announce(screen.Text());
  DescribedMode = MenuMode;
}

void SetAccessibleFocus(int entry) {
  FocusedEntry = entry;
  if (TheSystem) TheSystem->Accessible().SetFocus(FocusedArea());
}

int AccessibleFocus() { return FocusedEntry; }

void SetMenuFocusRequestHandler(std::function<void(int entry)> handler) { FocusRequestHandler = std::move(handler); }
