// The main window: a fixed-size black window whose client area is the cell screen.
#pragma once

#include <functional>

#include <QWidget>

#include "framework/Form.h"
#include "platform/linux/ui/QtCanvas.h"

namespace zarn {

// Shows the cell screen from a backing image and passes input on as form events. EraseAndPaint has
// the form's FormPaint handler redraw the image, and paintEvent copies the exposed part to the
// window, redrawing first if the image is out of date. Size changes go through ApplyClientSize,
// which applies the width limits and marks the image invalid.
class MainWindow final : public QWidget, public Form {
 public:
  MainWindow();

  // Told when the user closes the window.
  void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
  // Asked first when the user closes the window: false keeps it open.
  void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }
  QtCanvas& Canvas() { return canvas_; }

  void SetEvents(FormEvents* events) override { events_ = events; }
  zarn::Canvas& GetCanvas() override { return canvas_; }

  int Left() const override { return x(); }
  int Top() const override { return y(); }
  void SetLeft(int left) override { move(left, y()); }
  void SetTop(int top) override { move(x(), top); }
  int Width() const override { return frameGeometry().width(); }
  int Height() const override { return frameGeometry().height(); }

  int ClientWidth() const override { return clientWidth_; }
  int ClientHeight() const override { return clientHeight_; }
  void SetClientWidth(int width) override { ApplyClientSize(width, clientHeight_); }
  void SetClientHeight(int height) override { ApplyClientSize(clientWidth_, height); }
  void SetWidthLimits(int minWidth, int maxWidth) override;

  bool Visible() const override { return isVisible(); }
  void SetVisible(bool visible) override;
  void SetCaption(const std::string& caption) override;
  void SetFocus() override;
  void Repaint() override;
  void Update() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void ApplyClientSize(int width, int height);
  // The limits count the frame: with a frame 8 wide and a maximum of 640, a client width of 700
  // becomes 632. The minimum is applied last, so it wins over a smaller maximum.
  int LimitedClientWidth(int width) const;
  void EraseAndPaint();

  QtCanvas canvas_;
  // Not owned. A key handler may clear it, so keyPressEvent tests it again before sending the
  // typed characters.
  FormEvents* events_ = nullptr;
  std::function<void()> onClose_;
  std::function<bool()> closeQuery_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int minOuterWidth_ = 0;  // 0: no limit
  int maxOuterWidth_ = 0;
  bool imageValid_ = false;  // false until painted at the current size
  bool paintedOnce_ = false;
  // True while paintEvent runs: Repaint then only queues an update, and Update does nothing, so
  // that painting does not nest.
  bool painting_ = false;
};

}  // namespace zarn
