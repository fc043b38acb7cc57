// What every form of the program does when it shows modally, on the Windows API.
#pragma once

#include <functional>

#include <windows.h>

namespace zarn {

// Moves the window wholly into the work area of its nearest monitor, when it reaches past it:
// the forms' designed places suit a large screen.
void MoveIntoWorkArea(HWND window);

// Shows the form and runs a modal loop of its own until ended() is true, as the system's modal
// dialogs run theirs: the owner (may be null) is disabled while the form shows and gets the
// activation back when it goes; the dialog keys move between the form's controls. shown runs
// once the form is up (to set the focus). A quit asked for meanwhile is the program's, not the
// form's: it is asked for again once the form has gone, and the loop ends.
void RunModalLoop(HWND form, HWND owner, const std::function<void()>& shown, const std::function<bool()>& ended);

}  // namespace zarn
