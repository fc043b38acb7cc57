// Windows' virtual keys (WM_KEYDOWN, WM_SYSKEYDOWN) as the kit's portable key events.
#pragma once

#include <windows.h>

#include "framework/KeyEvent.h"

namespace zarn {

// The key of a key-down message and the modifiers held (KeyModifier bits, without Keypad).
// The message's extended-key bit (24 of lParam) tells the main Enter from the keypad's and the
// navigation cluster from the keypad's keys with Num Lock off; bit 30 marks a repeat.
zarn::KeyEvent KeyEventFromVirtualKey(WPARAM virtualKey, LPARAM lParam, unsigned modifiers);
// The modifier keys held now, as KeyModifier bits.
unsigned HeldKeyModifiers();

}  // namespace zarn
