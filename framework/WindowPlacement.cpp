/*
 * Sets left and top independently, so a window too large in one direction is still centred or
 * offset normally in the other.
 */
#include "framework/WindowPlacement.h"

#include "framework/Application.h"
#include "framework/Form.h"

namespace zarn {

void CentreMainWindow(Form& window) {
  const ScreenGeometry screen = TheApplication().Screen();
  // Without a work area the monitor's size decides.
  const bool areaKnown = screen.WorkAreaWidth > 0;
  const int areaWidth = areaKnown ? screen.WorkAreaWidth : screen.FirstMonitorWidth;
  const int areaHeight = areaKnown ? screen.WorkAreaHeight : screen.FirstMonitorHeight;
  if (window.Width() > areaWidth)
    window.SetLeft(screen.WorkAreaLeft);
  else
    window.SetLeft((screen.FirstMonitorWidth - window.Width()) / 2);
  // A 480-high window on a 1080-high monitor opens at 150.
  if (window.Height() > areaHeight)
    window.SetTop(screen.WorkAreaTop);
  else
    window.SetTop((screen.FirstMonitorHeight - window.Height()) / 4);
}

}  // namespace zarn
