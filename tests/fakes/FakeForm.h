// A form that keeps its geometry in fields and counts repaints and updates.
#pragma once

#include <algorithm>
#include <string>

#include "FakeCanvas.h"
#include "framework/Form.h"

namespace zarn {

// Size, position and visibility are plain fields, so changing them raises no event and paints
// nothing. Repaint is the one call that reaches other code: it fills the client area and then runs
// the FormPaint handler synchronously, so the handler has finished when Repaint returns.
class FakeForm : public Form {
 public:
  FakeCanvas Canvas;
  int FrameX = 0;  // outer minus client width
  int FrameY = 0;  // outer minus client height
  int LeftPos = 0, TopPos = 0;
  int Client_W = 632, Client_H = 453;
  int MinW = 0, MaxW = 0;
  bool IsVisible = false;
  std::string Caption;
  int Repaints = 0;
  int Updates = 0;
  int Focuses = 0;
  FormEvents* Events = nullptr;

  void SetEvents(FormEvents* events) override { Events = events; }
  zarn::Canvas& GetCanvas() override { return Canvas; }
  int Left() const override { return LeftPos; }
  int Top() const override { return TopPos; }
  void SetLeft(int v) override { LeftPos = v; }
  void SetTop(int v) override { TopPos = v; }
  // The outer size is derived, so a FrameX of 6 makes the default 632 client width 638 outside.
  int Width() const override { return Client_W + FrameX; }
  int Height() const override { return Client_H + FrameY; }
  int ClientWidth() const override { return Client_W; }
  int ClientHeight() const override { return Client_H; }
  void SetClientWidth(int w) override { Client_W = w; }
  void SetClientHeight(int h) override { Client_H = h; }
  // The limits are stored but not applied; SetClientWidth accepts a width outside them.
  void SetWidthLimits(int minW, int maxW) override {
    MinW = minW;
    MaxW = maxW;
  }
  bool Visible() const override { return IsVisible; }
  void SetVisible(bool v) override { IsVisible = v; }
  void SetCaption(const std::string& c) override { Caption = c; }
  void SetFocus() override { ++Focuses; }
  void Update() override { ++Updates; }
  void Repaint() override {
    ++Repaints;
    // The brush stays black after the fill, so text drawn next is recorded with a black background
    // unless the handler sets another colour.
    Canvas.SetBrushColour(clBlack);
    Canvas.FillRect(0, 0, Client_W, Client_H);
    // Until SetEvents is given a handler, a repaint leaves just the black fill.
    if (Events) Events->FormPaint();
  }
};

}  // namespace zarn
