// Dialogs that open at places chosen on a large screen: on a smaller one they come up in view.
#pragma once

#include <QDialog>

class OnScreenDialog : public QDialog {
 public:
  explicit OnScreenDialog(QWidget* owner = nullptr) : QDialog(owner) {}

  // Moves a window placed beyond the screen into view before it is shown.
  void setVisible(bool visible) override;
};
