// The kit as a simulation's test needs it, with no display: a stepped clock installed as the
// application, a form and canvas in memory with a measured cell (8 x 16 pixels), and TheSystem
// made on it, reset, in the cell font and the normal colours, visible, as a program has it
// when its simulation starts. One at a time; the destructor undoes it all.
//
//   TestScreen screen(110, 30);            // columns, rows (at least 8), ticks to a minute
//   WriteAt(2, 1, "MARSH LOOP");
//   EXPECT_EQ(screen.Canvas().RowText(1), " MARSH LOOP");
#pragma once

#include <memory>
#include <string>

#include "framework/Form.h"
#include "framework/System.h"
#include "testing/MemoryCanvas.h"
#include "testing/SteppedClock.h"

namespace zarn {

// A window in memory: its geometry in fields, its paints on a MemoryCanvas.
class MemoryForm : public Form {
 public:
  MemoryCanvas Canvas;
  int LeftPos = 0, TopPos = 0, ClientW = 632, ClientH = 453;
  bool IsVisible = false;
  std::string Caption;
  FormEvents* Events = nullptr;

  void SetEvents(FormEvents* events) override { Events = events; }
  zarn::Canvas& GetCanvas() override { return Canvas; }
  int Left() const override { return LeftPos; }
  int Top() const override { return TopPos; }
  void SetLeft(int left) override { LeftPos = left; }
  void SetTop(int top) override { TopPos = top; }
  int Width() const override { return ClientW; }
  int Height() const override { return ClientH; }
  int ClientWidth() const override { return ClientW; }
  int ClientHeight() const override { return ClientH; }
  void SetClientWidth(int width) override { ClientW = width; }
  void SetClientHeight(int height) override { ClientH = height; }
  void SetWidthLimits(int, int) override {}
  bool Visible() const override { return IsVisible; }
  void SetVisible(bool visible) override { IsVisible = visible; }
  void SetCaption(const std::string& caption) override { Caption = caption; }
  void SetFocus() override {}
  // Erases to black and runs the paint handler (Events), as a window does.
  void Repaint() override;
  void Update() override {}
};

class TestScreen {
 public:
  explicit TestScreen(int columns = 110, int rows = 30, int tickValue = 4, int topMargin = 0);
  ~TestScreen();
  TestScreen(const TestScreen&) = delete;
  TestScreen& operator=(const TestScreen&) = delete;

  TSystem& System() { return *system_; }
  MemoryForm& Window() { return form_; }
  MemoryCanvas& Canvas() { return form_.Canvas; }
  SteppedClock& Clock() { return clock_; }
  // The client pixel at the middle of a cell: for RecordClick, or a press through the form.
  TPoint Middle(TCell cell) const;
  // Strict: a write the screen would clip (a cell outside the grid, text longer than its row
  // or than the room left in a status line) raises EZarnError saying what, so that the test
  // fails where the game draws off the screen. Off by default, as the screen itself clips.
  void FailOnWritesOutsideGrid(bool strict = true);

 private:
  SteppedClock clock_;
  MemoryForm form_;
  std::unique_ptr<TSystem> system_;
};

}  // namespace zarn
