// The menu's data: the menu entry, the catalogue and the menu's state.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "framework/Rodent.h"
#include "framework/SimCollection.h"

// A heading or a program entry of the menu, one row high and as wide as its text.
class TMenuRodent : public zarn::TRodent {
 public:
  // Makes an entry at (col, row) and advances row for the next one: by 1 after a
  // program entry, by 2 after a heading. Throws EZarnFatalExcept when the text
  // would overflow the screen.
  TMenuRodent(const std::string& code, const std::string& text, int group, int col, int& row,
              bool selectable);

  std::string FCode;  // program code (4 characters), or a heading's level "1".."3"; capacity 8
  std::string FText;  // the text with one blank added at each end
  bool FPresent = false;
};

// The catalogue, in table order; null until built and after a failed build.
extern std::unique_ptr<zarn::TSimCollection<TMenuRodent>> MenuEntries;
// What the window shows: the menu, or the screen naming a program that was not found.
inline constexpr std::uint8_t MenuModeMenu = 0;
inline constexpr std::uint8_t MenuModeMissingProgram = 2;
extern std::uint8_t MenuMode;
extern std::uint8_t PreviousMenuMode;
// The entry whose program was not found; not owned.
extern TMenuRodent* SelectedEntry;

// The menu unit's start (GameTitle, MenuMode) and end (frees the catalogue).
void MenuUnitStart();
void MenuUnitEnd();
