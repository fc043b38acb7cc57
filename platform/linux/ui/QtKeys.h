// Qt's key codes as the kit's portable key events.
#pragma once

#include <Qt>

#include "framework/KeyEvent.h"

class QKeyEvent;

namespace zarn {

// The key and modifiers of a Qt key press; KeyCode::Unknown for a key no PC keyboard has.
// Qt names the symbol a key typed, so Shift+1 comes as '!' and is taken back to the 1 key
// (as a US layout has it), and Shift+Tab comes as Backtab.
zarn::KeyEvent KeyEventFromQt(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat = false);
zarn::KeyEvent KeyEventFromQt(const QKeyEvent& event);

}  // namespace zarn
