// The system object: construction, reset, the cell grid, clicks and keys, the clock.
#include "framework/System.h"

#include <algorithm>

#include "framework/Application.h"
#include "framework/Canvas.h"
#include "framework/Exceptions.h"
#include "framework/Form.h"
#include "tonegen/RtlRandom.h"
#include "tonegen/ToneGen.h"

namespace zarn {

TSystem* TheSystem = nullptr;
int FirstStatusRow = 0;
int MessageRow = 0;
int PenultimateRow = 0;
int LastRow = 0;
bool ClockLocked = false;

TSystem::TSystem(Form& owner, int topMargin, int bottomMargin, int tickValue, int columns,
                 int rows, bool optionA, bool optionB, bool wttForm)
    : FOwnerForm(owner), FScreenCanvas(owner.GetCanvas()) {
  Randomize();
  FTick = 0;
  FWttVariant = wttForm;
  FTickReload = tickValue;
  FOptionA = optionA;
  FOptionB = optionB;
  FColumns = columns;
  FRows = rows;
  FBottomMargin = bottomMargin;
  FTopMargin = topMargin;
  for (int i = 0; i < 4; ++i) {
    FStatusChars[i].assign(FColumns, ' ');
    for (auto& kind : FStatusColours[i]) kind.assign(FColumns, clBlack);
  }
  if (!FWttVariant) {
    // A grid of 25 rows keeps 18 lines; 7 rows or fewer give none rather than a negative count.
    // The number also fixes the length of the saved record.
    FSavedLines.assign(std::max(FRows - 7, 0), std::string());
    CreateToneGen();
  }
  FAccessible.Resize(FColumns, FRows);
  ClearStatusLines();
  zarn::OfferAccessibleScreen(owner, FAccessible);
}

// Releases FResetObject before FExtraObject and the tone generator after both; left to themselves,
// the members would go in reverse order of declaration, FExtraObject first.
TSystem::~TSystem() {
  FSavedLines.clear();
  FResetObject.reset();
  FExtraObject.reset();
  FToneGen.reset();
}

// Only the flag is cleared: a second call gives the same code again, so ask KeyPressed first.
std::uint16_t TSystem::Key() {
  FKeyAvailable = false;
  return FKey;
}

void TSystem::SetKey(std::uint16_t key) {
  FKey = key;
  FKeyAvailable = true;
}

void TSystem::SetPace(int delayStep) { FDelayStep = std::clamp(delayStep, 0, 600); }

int TSystem::TickDelay() const { return ShortDelayDue() ? 150 : FDelayStep * 100 + 150; }

bool TSystem::GameTimer() const { return FGameTimer && FGameTimer->Enabled(); }

void TSystem::SetGameTimer(bool enabled) {
  // With no timer attached the request is dropped, and GameTimer goes on answering false.
  if (FGameTimer) FGameTimer->SetEnabled(enabled);
}

void TSystem::ResetSystem() {
  FResetObject.reset();
  FSoundOn = true;
  FConfirmByDialog = false;
  FUserWait = false;
  FViaPCSpeaker = false;
  ClearInput();
  FKey = 0;
  // Rows count from 1: a 25-row grid gives 22, 23, 24 and 25 for the four globals, which hold
  // until the next reset.
  LastRow = FRows;
  MessageRow = FRows - 2;
  PenultimateRow = FRows - 1;
  FirstStatusRow = FRows - 3;
  FAccessible.SetLiveRows(FirstStatusRow, LastRow);
  SetStateValues(5, 100);
  FLogActive = false;
  FStateValueC = 0;
  FDelayStep = 20;
  FForceLongDelay = false;
  SetTimeWindow(0, 0, 23, 59);
  // SetTimeWindow restarts the count too, but returns early while ClockLocked, so it is repeated
  // here.
  FTick = FTickReload;
  FStateFlag = false;
  ClearLines();
  RestartLongDelay();
}

void TSystem::SetCellFont(int size) {
  FScreenCanvas.SetSolidPen(1);
  FScreenCanvas.SetFont("ZARN", size);
  // Drops the limits left by an earlier call before the new width is worked out.
  FOwnerForm.SetWidthLimits(0, 0);
  FCellWidth = FScreenCanvas.TextWidth("W");
  FCellHeight = FScreenCanvas.TextHeight("W");
  FAccessible.SetCellGeometry(FCellWidth, FCellHeight, FTopMargin);
  FOwnerForm.SetClientHeight(FCellHeight * FRows + FBottomMargin + FTopMargin);
  FOwnerForm.SetClientWidth(FCellWidth * FColumns);
  // Read back only after the client width is set, so that both limits take the resulting outer
  // width.
  const int width = FOwnerForm.Width();
  FOwnerForm.SetWidthLimits(width, width);
  // Keep the window on the desktop: move it left or up, never right or down.
  const ScreenGeometry screen = TheApplication().Screen();
  // Added in 64 bits so that the sum cannot overflow an int. With Left 1500, a width of 800 and a
  // desktop of 1920, the window moves to 1120.
  if (std::int64_t{FOwnerForm.Left()} + FOwnerForm.Width() > screen.DesktopWidth)
    FOwnerForm.SetLeft(screen.DesktopWidth - FOwnerForm.Width());
  if (std::int64_t{FOwnerForm.Top()} + FOwnerForm.Height() > screen.DesktopHeight)
    FOwnerForm.SetTop(screen.DesktopHeight - FOwnerForm.Height());
  // The text position is kept in pixels, so a new cell size makes the old one meaningless.
  GotoCell(1, 1);
}

void TSystem::GotoCell(int column, int row) {
  if (column < 1 || column > FColumns || row < 1 || row > FRows)
    OffGrid("cell (" + std::to_string(column) + ", " + std::to_string(row) + ") lies outside the " +
            std::to_string(FColumns) + " x " + std::to_string(FRows) + " grid");
  column = std::min(column, FColumns);
  row = std::min(row, FRows);
  // With cells of 10 x 20 pixels and a top margin of 30, cell (3, 2) becomes (21, 50). PixelToCell
  // takes the extra pixel in X off again.
  FTextPos = {(column - 1) * FCellWidth + 1, (row - 1) * FCellHeight + FTopMargin};
}

TCell TSystem::TextCell() const { return PixelToCell(FTextPos); }

TCell TSystem::PixelToCell(TPoint p) const {
  if (FCellWidth <= 0 || FCellHeight <= 0)
    throw EZarnRuntimeExcept("The screen's cells have no size (" + std::to_string(FCellWidth) + " x " +
                             std::to_string(FCellHeight) +
                             " pixels): SetCellFont has not run, or the cell font measured nothing.");
  const int column = (p.X - 1) / FCellWidth + 1;
  const int row = (p.Y - FTopMargin) / FCellHeight + 1;
  // The cap matters on the last pixel row InCellRows accepts: with 25 rows of 20 pixels and a
  // margin of 30, y = 530 works out as row 26 and is held to 25.
  return {std::min(column, FColumns), std::min(row, FRows)};
}

bool TSystem::InCellRows(int y) const { return y > FTopMargin && y <= FTopMargin + FRows * FCellHeight; }

void TSystem::RecordClick(int x, int y, std::uint8_t button) {
  // A press in the margins leaves an earlier pending click as it was; an accepted one replaces it.
  if (!InCellRows(y)) return;
  FClickRecorded = true;
  FClickPoint = {x, y};
  FClickCell = PixelToCell(FClickPoint);
  FClickButton = button;
}

// ClickedCell gives (1, 1) afterwards, so only ClickPending tells a cleared click from a real one
// there.
void TSystem::ClearClick() {
  FClickRecorded = false;
  FClickButton = 0;
  FClickCell = {1, 1};
}

void TSystem::ClearInput() {
  ClearClick();
  FKeyAvailable = false;
}

void TSystem::SetColours(TColour background, TColour foreground) {
  SetTextColour(foreground);
  FScreenCanvas.SetBrushColour(background);
}

void TSystem::SetTextColour(TColour colour) {
  FScreenCanvas.SetFontColour(colour);
  FScreenCanvas.SetPenColour(colour);
}

bool TSystem::CountDown() {
  // Runs down on every tick, apart from the minute count, and rests at 0: with a TickValue of 6
  // the long spell lasts 24 ticks.
  if (FLongDelayTicks > 0) --FLongDelayTicks;
  const bool minutePassed = TTick::CountDown();
  if (minutePassed) {
    // Reloaded here for the next minute. The clock does not wrap at midnight: 23:59 is 2879 and
    // the next minute 2880.
    FTick = FTickReload;
    ++FClock;
  }
  return minutePassed;
}

void TSystem::SetStateValues(int b, int a) {
  FStateValueB = b;
  FStateValueA = a;
  FStateValueAInitial = a;
}

void TSystem::SetTimeWindow(int startHour, int startMinute, int endHour, int endMinute) {
  if (ClockLocked) return;
  FClock = FStartTime = ClockMinutes(startHour, startMinute);
  FEndTime = ClockMinutes(endHour, endMinute);
  // The count of the minute before belongs to the old window.
  FTick = FTickReload;
}

// Empties the texts but keeps their number, on which the record's length depends.
void TSystem::ClearLines() {
  for (auto& line : FSavedLines) line.clear();
  FLineMark = 0;
}

void TSystem::SetSavedLine(std::size_t index, const std::string& text) {
  if (index >= FSavedLines.size())
    throw EZarnError("Saved line " + std::to_string(index) + " does not exist: the system object keeps " +
                     std::to_string(FSavedLines.size()) + " lines.");
  // Cut on entry, so that a save, which holds no more per line, loses nothing of what SavedLines
  // shows.
  FSavedLines[index] = text.substr(0, SavedLineCapacity);
}

}  // namespace zarn
