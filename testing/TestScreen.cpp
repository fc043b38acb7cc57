/*
 * Builds the screen on the form with the stepped clock already installed, publishes it through
 * TheSystem, and on destruction clears that pointer before freeing the system and taking the clock
 * out.
 */
#include "testing/TestScreen.h"

#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/SystemInternals.h"

namespace zarn {

void MemoryForm::Repaint() {
  Canvas.SetBrushColour(clBlack);
  Canvas.FillRect(0, 0, ClientW, ClientH);
  if (Events) Events->FormPaint();
}

TestScreen::TestScreen(int columns, int rows, int tickValue, int topMargin) {
  InstallApplication(&clock_);
  form_.Canvas.TopMargin = topMargin;
  system_ = std::make_unique<TSystem>(form_, topMargin, 0, tickValue, columns, rows, false, false, false);
  TheSystem = system_.get();
  system_->ResetSystem();
  system_->SetCellFont(12);
  system_->SetNormalColours();
  form_.IsVisible = true;
}

TestScreen::~TestScreen() {
  // A system that other code has put there since is left in place.
  if (TheSystem == system_.get()) TheSystem = nullptr;
  system_.reset();
  InstallApplication(nullptr);
}

void TestScreen::FailOnWritesOutsideGrid(bool strict) {
  auto& observer = SystemInternals::OffGridObserver(*system_);
  if (!strict) observer = nullptr;
  else observer = [](const std::string& what) { throw EZarnError("Written outside the screen: " + what + "."); };
}

TPoint TestScreen::Middle(TCell cell) const {
  const int w = form_.Canvas.CellWidth, h = form_.Canvas.CellHeight;
  // Columns and rows count from 1: with 8 x 16 cells and no margin, column 2, row 1 gives x = 8 +
  // 1 + 4 = 13, y = 8.
  return {(cell.Column - 1) * w + 1 + w / 2, form_.Canvas.TopMargin + (cell.Row - 1) * h + h / 2};
}

}  // namespace zarn
