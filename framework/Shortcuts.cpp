/*
 * Each function hands its arguments to the object behind TheSystem without testing the pointer, so
 * none may be called before it is set or after it is cleared.
 */
#include "framework/Shortcuts.h"

#include "framework/System.h"

namespace zarn {

void SetHighlightColours() { TheSystem->SetHighlightColours(); }
void SetNormalColours() { TheSystem->SetNormalColours(); }
void ShowStatusMessage(const std::string& text) { TheSystem->ShowStatusMessage(text); }
void ShowTimedStatusMessage(const std::string& text, int milliseconds) {
  TheSystem->ShowTimedStatusMessage(text, milliseconds);
}
void WriteAt(int column, int row, const std::string& text) { TheSystem->WriteAt(column, row, text); }

void WriteLine(int column, int& row, const std::string& text) {
  TheSystem->WriteLine(column, row, text);
}

void WriteColoured(TColour colour, const std::string& text) {
  TheSystem->SetTextColour(colour);
  TheSystem->WriteText(text);
}

void WriteWhiteAt(int column, int row, const std::string& text) {
  TheSystem->GotoCell(column, row);
  TheSystem->SetTextColour(clWhite);
  TheSystem->WriteText(text);
  // The caller's earlier colours are not restored: black and clNormalText are in force afterwards,
  // whatever was set before.
  TheSystem->SetColours(clBlack, clNormalText);
}

}  // namespace zarn
