// A form that is never shown: a system object made only for its state record is
// constructed on it. Its canvas measures nothing and draws nothing.
#pragma once

#include "framework/Canvas.h"
#include "framework/Form.h"

namespace zarn {

// Colours are the only state kept: code that saves a colour, changes it and puts it back reads
// what it set. Fonts, pen widths and drawing calls are dropped.
class DetachedCanvas final : public Canvas {
 public:
  void SetFont(const std::string&, int) override {}
  void SetFontColour(TColour colour) override { font_ = colour; }
  TColour FontColour() const override { return font_; }
  void SetSolidPen(int) override {}
  void SetPenColour(TColour colour) override { pen_ = colour; }
  TColour PenColour() const override { return pen_; }
  void SetSolidBrush() override {}
  void SetBrushColour(TColour colour) override { brush_ = colour; }
  TColour BrushColour() const override { return brush_; }
  void TextOut(int, int, const std::string&) override {}
  void FillRect(int, int, int, int) override {}
  // Zero for any text, so a caller must not divide by a measured size.
  int TextWidth(const std::string&) override { return 0; }
  int TextHeight(const std::string&) override { return 0; }

 private:
  TColour font_ = 0, pen_ = 0, brush_ = 0;
};

// Setters have no effect on getters: after SetLeft(50) Left() is still 0, and after
// SetVisible(true) Visible() is still false. Code built on this form must accept a client area of
// 0 x 0.
class DetachedForm final : public Form {
 public:
  // The handler is not stored, so this form never calls it.
  void SetEvents(FormEvents*) override {}
  // The canvas is a member: the reference is valid only as long as the form, and each call gives
  // the same canvas with its colours.
  Canvas& GetCanvas() override { return canvas_; }
  int Left() const override { return 0; }
  int Top() const override { return 0; }
  void SetLeft(int) override {}
  void SetTop(int) override {}
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  int ClientWidth() const override { return 0; }
  int ClientHeight() const override { return 0; }
  void SetClientWidth(int) override {}
  void SetClientHeight(int) override {}
  void SetWidthLimits(int, int) override {}
  bool Visible() const override { return false; }
  void SetVisible(bool) override {}
  void SetCaption(const std::string&) override {}
  void SetFocus() override {}
  void Repaint() override {}
  void Update() override {}

 private:
  DetachedCanvas canvas_;
};

}  // namespace zarn
