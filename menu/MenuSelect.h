// What a mouse press on the main window does: start a program, or answer.
#pragma once

namespace zarn {
class Form;
struct KeyEvent;
}

// The main form's mouse-down handling; form is the main window (for Repaint).
void MenuMouseDown(zarn::Form& form, int button, int x, int y);
// The main form's key handling: the keyboard focus moves (arrows, Tab, Home, End, a program's
// code typed), and Enter or Space on the focused entry does what a press on it does; on the
// missing-program screen any key returns to the menu, as a press does.
void MenuKeyDown(zarn::Form& form, const zarn::KeyEvent& key);
