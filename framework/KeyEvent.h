// A key that went down, as a simulation receives it: which key by a code that is the same on
// every system, and the modifier keys held with it. Typed characters still come as KeyPress;
// this is for the keys that type nothing (arrows, function keys) and for keys with modifiers.
#pragma once

#include <cstdint>
#include <string_view>

namespace zarn {

// The keys of a PC keyboard. Letters and digits of the main block are their upper-case ASCII
// codes ('A'..'Z', '0'..'9'), so `key.Code == KeyCode('Q')` reads as it should. Punctuation keys
// are named by the character they carry on a US layout; the character a layout really typed
// comes with KeyPress.
enum class KeyCode : std::uint16_t {
  Unknown = 0,
  Backspace = 8,
  Tab = 9,
  Enter = 13,  // the main Enter (Return) key
  Escape = 27,
  Space = 32,
  Apostrophe = 39,
  Comma = 44,
  Minus = 45,
  Period = 46,
  Slash = 47,
  Digit0 = '0', Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Semicolon = 59,
  Equals = 61,
  A = 'A', B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  LeftBracket = 91,
  Backslash = 92,
  RightBracket = 93,
  Grave = 96,

  // The navigation cluster. The same keys on the keypad (Num Lock off) carry KeyModifier::Keypad.
  Left = 0x100, Up, Right, Down, Home, End, PageUp, PageDown, Insert, Delete,

  F1 = 0x110, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  F13, F14, F15, F16, F17, F18, F19, F20, F21, F22, F23, F24,

  // The numeric keypad with Num Lock on, and its own Enter.
  KeypadEnter = 0x130,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadDecimal, KeypadPlus, KeypadMinus, KeypadMultiply, KeypadDivide,

  // Keys that are mostly held or toggled; they arrive on their own too.
  Shift = 0x150, Control, Alt, Meta, CapsLock, NumLock, ScrollLock,
  PrintScreen, Pause, ContextMenu,
};

// The modifier keys held when the key went down, as bits of KeyEvent::Modifiers.
namespace KeyModifier {
inline constexpr unsigned Shift = 1;
inline constexpr unsigned Control = 2;
inline constexpr unsigned Alt = 4;
inline constexpr unsigned Meta = 8;  // the Windows (Super) key
inline constexpr unsigned Keypad = 16;  // the key is on the numeric keypad
}  // namespace KeyModifier

struct KeyEvent {
  KeyCode Code = KeyCode::Unknown;
  unsigned Modifiers = 0;  // KeyModifier bits
  bool AutoRepeat = false;  // the key is held down and repeating

  bool Shift() const { return (Modifiers & KeyModifier::Shift) != 0; }
  bool Control() const { return (Modifiers & KeyModifier::Control) != 0; }
  bool Alt() const { return (Modifiers & KeyModifier::Alt) != 0; }
  bool Meta() const { return (Modifiers & KeyModifier::Meta) != 0; }
  bool OnKeypad() const { return (Modifiers & KeyModifier::Keypad) != 0; }
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// The key's name as a keyboard labels it ("F5", "Page Up", "Keypad Enter", "Q"); "" for Unknown.
std::string_view KeyName(KeyCode code);
// Whether the key is one of Shift, Control, Alt, Meta, Caps Lock, Num Lock or Scroll Lock.
bool IsModifierKey(KeyCode code);

}  // namespace zarn
