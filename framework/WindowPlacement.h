// Where a program's main window opens: the launcher's and the simulations' alike.
#pragma once

namespace zarn {

class Form;

// Centred across the first monitor, a quarter of the spare height from its top. On a smaller
// screen that formula would put the title bar or the first column off it, so there the window
// starts at the work area's edge in that direction.
void CentreMainWindow(Form& window);

}  // namespace zarn
