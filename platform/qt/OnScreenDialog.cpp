#include "platform/qt/OnScreenDialog.h"

#include "platform/qt/ScreenPlace.h"

// Placed before the window exists, the position is that of the frame, as for a new window.
void OnScreenDialog::setVisible(bool visible) {
  if (visible && !isVisible()) KeepOnScreen(*this);
  QDialog::setVisible(visible);
}
