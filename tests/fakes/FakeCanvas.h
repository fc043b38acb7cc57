// A canvas that records every TextOut and fill with the colours in force.
#pragma once

#include <string>
#include <vector>

#include "framework/Canvas.h"

namespace zarn {

// The setters hold the current colours, and each drawing call copies them into its record, so a
// colour must be set before the call it applies to and a later change leaves earlier records
// alone. Texts and Fills each keep call order, but nothing records the order of a text against a
// fill. Measuring uses the fixed cell size, whatever font was set.
class FakeCanvas : public Canvas {
 public:
  struct Text {
    int X, Y;
    std::string Chars;
    TColour Fore, Back;
  };
  struct Fill {
    int Left, Top, Right, Bottom;
    TColour Colour;
  };

  int CellWidth = 8;
  int CellHeight = 16;
  std::vector<Text> Texts;
  std::vector<Fill> Fills;
  std::string FontFace;
  int FontPoints = 0;

  void SetFont(const std::string& face, int points) override {
    FontFace = face;
    FontPoints = points;
  }
  void SetFontColour(TColour c) override { font_ = c; }
  TColour FontColour() const override { return font_; }
  void SetSolidPen(int) override {}
  void SetPenColour(TColour c) override { pen_ = c; }
  TColour PenColour() const override { return pen_; }
  void SetSolidBrush() override {}
  void SetBrushColour(TColour c) override { brush_ = c; }
  TColour BrushColour() const override { return brush_; }
  void TextOut(int x, int y, const std::string& text) override { Texts.push_back({x, y, text, font_, brush_}); }
  void FillRect(int l, int t, int r, int b) override { Fills.push_back({l, t, r, b, brush_}); }
  // Counts bytes, not characters: "U11" gives 24 with the default cell, and one two-byte UTF-8
  // character gives 16.
  int TextWidth(const std::string& text) override { return CellWidth * static_cast<int>(text.size()); }
  int TextHeight(const std::string&) override { return CellHeight; }

  // Drops the records only; font, colours and cell size stay as set.
  void Clear() {
    Texts.clear();
    Fills.clear();
  }

 private:
  TColour font_ = 0, pen_ = 0, brush_ = 0xFFFFFF;
};

}  // namespace zarn
