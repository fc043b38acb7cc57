// Forms open at places chosen on a large screen; on a smaller one they are moved into view.
#pragma once

class QWidget;

namespace zarn {

// Moves a top-level window so that its frame lies within the available area of its screen,
// as far as it fits.
void KeepOnScreen(QWidget& window);

}  // namespace zarn
