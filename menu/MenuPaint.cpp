/*
 * Draws through TheSystem, with MenuMode choosing between the menu and the missing-program screen.
 * Colours set there stay in force for later writes, so the painters set theirs before writing. A
 * full paint draws the entries and then the focus markers; a focus move calls PaintFocus alone and
 * rewrites just the marker cells.
 */
#include "menu/MenuPaint.h"

#include "framework/ProgramValues.h"
#include "framework/ShortString.h"
#include "framework/Shortcuts.h"
#include "framework/System.h"
#include "framework/Windows1252.h"
#include "menu/MenuData.h"
#include "menu/MenuFocus.h"
#include "menu/MenuSettings.h"

using namespace zarn;

namespace {

// The fixed wording takes 56 characters, so a code of 4 gives 60 and the longest FCode, 8, fits
// exactly.
constexpr std::size_t MissingLineCapacity = 64;

void SetHeadingColours(char level) {
  switch (level) {
    case '1': TheSystem->SetColours(clWhite, 0xA00000); break;
    case '2': TheSystem->SetColours(0x2EB700, clBlack); break;
    case '3': TheSystem->SetColours(clBlack, clYellow); break;
    default: break;  // an unknown level keeps the colours in force
  }
}

void PaintMissingProgram(const TMenuRodent& entry) {
  int row = 5;
  SetHighlightColours();
  WriteLine(2, row, entry.FText);
  SetNormalColours();
  ++row;
  WriteLine(2, row, CutTo(entry.FCode + ".EXE could not be found. If you are in possession of it,",
                          MissingLineCapacity));
  WriteLine(2, row, " please ensure it is present in the same folder as this menu program:");
  WriteLine(6, row, Windows1252FromUtf8(ProgramDir));
  row += 2;
  WriteLine(2, row, "Otherwise, it can be ordered on-line from ZARN at:");
  ++row;
  WriteLine(10, row, MakerWebAddress);
  WriteWhiteAt(2, MessageRow, "Click the mouse on the window to continue....");
}

}  // namespace

void PaintEntry(TMenuRodent& entry) {
  // An entry outside the current mode's group leaves its cells untouched.
  if (!entry.InGroup(MenuMode)) return;
  const TCell origin = entry.GetOrigin();
  if (entry.GetAction() > 0) {
    SetNormalColours();
    if (entry.FPresent) TheSystem->SetTextColour(clWhite);
  } else {
    // An empty code has no level character; '\0' falls to the default case.
    SetHeadingColours(entry.FCode.empty() ? '\0' : entry.FCode[0]);
  }
  WriteAt(origin.Column, origin.Row, entry.FText);
}

namespace {

constexpr char FocusBefore[] = ">";
constexpr char FocusAfter[] = "<";

// Writes in the colours in force. FText includes its padding blanks, so 12 characters from column
// 10 end at 21 and the markers go to 9 and 22. A marker that would fall off either screen edge is
// left out.
void PaintMarkers(int index, const char* before, const char* after) {
  const TMenuRodent& entry = *MenuEntries->Items(static_cast<std::size_t>(index));
  const TCell origin = entry.GetOrigin();
  const int right = origin.Column + static_cast<int>(entry.FText.size()) - 1;
  if (origin.Column > 1) WriteAt(origin.Column - 1, origin.Row, before);
  if (right < TheSystem->ScreenSize().Column) WriteAt(right + 1, origin.Row, after);
}

}  // namespace

void PaintFocus(int previous) {
  const MenuFocus& focus = TheMenuFocus();
  if (!focus.Shown() || MenuMode != MenuModeMenu || !MenuEntries) return;
  const int focused = focus.Focused();
  const auto valid = [](int index) { return index >= 0 && static_cast<std::size_t>(index) < MenuEntries->Count(); };
  // Wiping comes before drawing, so a cell shared by both entries ends up with the new marker. The
  // range check also covers -1, for no entry.
  if (valid(previous) && previous != focused) {
    SetNormalColours();
    PaintMarkers(previous, " ", " ");
  }
  if (valid(focused)) {
    TheSystem->SetColours(clBlack, clWhite);
    PaintMarkers(focused, FocusBefore, FocusAfter);
  }
  // Keeps the marker colours from carrying over into whatever is written next.
  SetNormalColours();
}

void PaintMenu() {
  if (MenuMode != MenuModeMissingProgram) {
    if (MenuEntries) MenuEntries->ForEach(PaintEntry);
    // After the entries, so that no entry's text overwrites a marker; with no previous entry
    // given, nothing is wiped.
    PaintFocus();
  } else if (SelectedEntry) {
    PaintMissingProgram(*SelectedEntry);
  }
}
