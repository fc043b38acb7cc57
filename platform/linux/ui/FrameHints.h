// What a window manager's frame may offer for a form: the forms' own border styles allow
// moving and closing, and resizing only for a sizeable form; never minimising or maximising.
#pragma once

class QWidget;

namespace zarn {

// Tells the window manager so through the window's Motif hints (which Qt would write with
// resizing allowed for every window). Needs the native window; does nothing outside X11.
void SetFrameFunctions(QWidget& window, bool sizeable);

}  // namespace zarn
