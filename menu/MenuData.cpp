#include "menu/MenuData.h"

#include "framework/Exceptions.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"
#include "framework/ShortString.h"
#include "menu/MenuFocus.h"

using namespace zarn;

std::unique_ptr<TSimCollection<TMenuRodent>> MenuEntries;
std::uint8_t MenuMode = 0;
std::uint8_t PreviousMenuMode = 0;
TMenuRodent* SelectedEntry = nullptr;

namespace {

// Fixed rather than the system object's column count: the catalogue is built before
// the system object exists.
constexpr int ScreenColumns = 110;
constexpr std::size_t CodeCapacity = 8;

// The width of the padded text; refuses a text that would run off the screen.
int PaddedWidth(const std::string& text, int col) {
  const int length = static_cast<int>(text.size());
  if (col + length >= ScreenColumns)
    throw EZarnFatalExcept("TMenuRodent entry for\r\n" + ProgramName +
                           " error. Position &\r\nlength causes screen overflow.");
  return length + 2;
}

}  // namespace

TMenuRodent::TMenuRodent(const std::string& code, const std::string& text, int group, int col, int& row,
                         bool selectable)
    : TRodent(col, row, PaddedWidth(text, col), 1, selectable ? 1 : 0, group),
      FCode(CutTo(code, CodeCapacity)),
      FText(" " + text + " "),
      FPresent(TheProgramFolder().Contains(code + ".EXE")) {
  // A heading is followed by an empty row.
  row += selectable ? 1 : 2;
}

void MenuUnitStart() {
  GameTitle = "ZARN: Windows menu";
  MenuMode = MenuModeMenu;
}

void MenuUnitEnd() {
  // The focus points into the catalogue, which goes now.
  TheMenuFocus().Reset();
  SelectedEntry = nullptr;
  MenuEntries.reset();
}
