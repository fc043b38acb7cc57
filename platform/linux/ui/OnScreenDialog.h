// The forms' dialogs: they open in view on any screen, and their frames offer what the
// forms' border styles offer (moving, closing, and resizing where the form is sizeable).
#pragma once

#include <QDialog>

namespace zarn {

class OnScreenDialog : public QDialog {
 public:
  explicit OnScreenDialog(QWidget* owner = nullptr) : QDialog(owner) {}

  // Moves a window placed beyond the screen into view before it is shown.
  void setVisible(bool visible) override;

 protected:
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // Once the frame is known, and again whenever it changes: moves the framed window wholly
  // into view.
  void SettleOnScreen();

  // Shown, but the window manager's frame not yet measured.
  bool awaitingFrame_ = false;
  // The frame's margins when the window was last moved into view.
  QMargins settledMargins_;
  int settleTries_ = 0;
};

// A kit form on Qt: the dialog with the form's interface, whose outer frame is the window's.
template <typename Interface>
class OnScreenForm : public OnScreenDialog, public Interface {
 public:
  explicit OnScreenForm(QWidget* owner) : OnScreenDialog(owner) {}

  int Left() const override { return x(); }
  int Top() const override { return y(); }
  void SetLeft(int left) override { move(left, y()); }
  void SetTop(int top) override { move(x(), top); }
  int Width() const override { return frameGeometry().width(); }
  int Height() const override { return frameGeometry().height(); }
};

}  // namespace zarn
