// What a mouse press on the main window does: start a program, or answer.
#pragma once

class Form;

// The main form's mouse-down handling; form is the main window (for Repaint).
void MenuMouseDown(Form& form, int button, int x, int y);
