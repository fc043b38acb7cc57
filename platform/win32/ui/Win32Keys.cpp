/*
 * Translates a virtual key and its message bits into a portable KeyEvent, and reads the modifiers
 * held. Letters, digits, function keys and keypad digits are computed from their ranges, Enter is
 * split by the extended bit, and the rest goes through two tables and then OtherKey. A last step
 * sets the Keypad modifier for codes that belong to the keypad alone.
 */
#include "platform/win32/ui/Win32Keys.h"

#include <array>
#include <utility>

namespace zarn {

using zarn::KeyCode;

namespace {

// Needs the KeyCode values from first onward to run without gaps, as F1 to F24 and Keypad0 to
// Keypad9 must.
constexpr KeyCode Offset(KeyCode first, int by) {
  return static_cast<KeyCode>(static_cast<int>(first) + by);
}

constexpr LPARAM kExtendedKey = LPARAM{1} << 24;
constexpr LPARAM kWasDown = LPARAM{1} << 30;

// Keys that are in the same place whatever the extended bit says.
constexpr std::pair<WPARAM, KeyCode> kVirtualKeys[] = {
    {VK_BACK, KeyCode::Backspace},     {VK_TAB, KeyCode::Tab},
    {VK_ESCAPE, KeyCode::Escape},      {VK_SPACE, KeyCode::Space},
    {VK_SHIFT, KeyCode::Shift},        {VK_LSHIFT, KeyCode::Shift},
    {VK_RSHIFT, KeyCode::Shift},       {VK_CONTROL, KeyCode::Control},
    {VK_LCONTROL, KeyCode::Control},   {VK_RCONTROL, KeyCode::Control},
    {VK_MENU, KeyCode::Alt},           {VK_LMENU, KeyCode::Alt},
    {VK_RMENU, KeyCode::Alt},          {VK_LWIN, KeyCode::Meta},
    {VK_RWIN, KeyCode::Meta},          {VK_CAPITAL, KeyCode::CapsLock},
    {VK_NUMLOCK, KeyCode::NumLock},    {VK_SCROLL, KeyCode::ScrollLock},
    {VK_SNAPSHOT, KeyCode::PrintScreen}, {VK_PAUSE, KeyCode::Pause},
    {VK_APPS, KeyCode::ContextMenu},   {VK_DECIMAL, KeyCode::KeypadDecimal},
    {VK_ADD, KeyCode::KeypadPlus},     {VK_SUBTRACT, KeyCode::KeypadMinus},
    {VK_MULTIPLY, KeyCode::KeypadMultiply}, {VK_DIVIDE, KeyCode::KeypadDivide},
    {VK_OEM_1, KeyCode::Semicolon},    {VK_OEM_PLUS, KeyCode::Equals},
    {VK_OEM_COMMA, KeyCode::Comma},    {VK_OEM_MINUS, KeyCode::Minus},
    {VK_OEM_PERIOD, KeyCode::Period},  {VK_OEM_2, KeyCode::Slash},
    {VK_OEM_3, KeyCode::Grave},        {VK_OEM_4, KeyCode::LeftBracket},
};

// The navigation cluster: the dedicated keys send these with the extended bit, the keypad's
// keys with Num Lock off send them without it.
constexpr std::pair<WPARAM, KeyCode> kNavigationKeys[] = {
    {VK_LEFT, KeyCode::Left},   {VK_UP, KeyCode::Up},       {VK_RIGHT, KeyCode::Right},
    {VK_DOWN, KeyCode::Down},   {VK_HOME, KeyCode::Home},   {VK_END, KeyCode::End},
    {VK_PRIOR, KeyCode::PageUp}, {VK_NEXT, KeyCode::PageDown}, {VK_INSERT, KeyCode::Insert},
    {VK_DELETE, KeyCode::Delete},
};

KeyCode OtherKey(WPARAM key) {
  switch (key) {
    case VK_OEM_5: return KeyCode::Backslash;
    case VK_OEM_6: return KeyCode::RightBracket;
    case VK_OEM_7: return KeyCode::Apostrophe;
    case VK_CLEAR: return KeyCode::Keypad5;  // keypad 5 with Num Lock off
    default: return KeyCode::Unknown;
  }
}

}  // namespace

zarn::KeyEvent KeyEventFromVirtualKey(WPARAM key, LPARAM lParam, unsigned modifiers) {
  zarn::KeyEvent event;
  // Keypad is worked out below from the key itself, so a bit passed in is dropped.
  event.Modifiers = modifiers & ~zarn::KeyModifier::Keypad;
  event.AutoRepeat = (lParam & kWasDown) != 0;
  const bool extended = (lParam & kExtendedKey) != 0;
  // Windows gives these keys their ASCII values, 'A' being 0x41, and the cast needs KeyCode to use
  // the same numbers.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    event.Code = static_cast<KeyCode>(key);
  } else if (key >= VK_F1 && key <= VK_F24) {
    // VK_F5 is 0x74 and VK_F1 is 0x70, so the offset is 4 and the code is F1 + 4.
    event.Code = Offset(KeyCode::F1, static_cast<int>(key - VK_F1));
  } else if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) {
    event.Code = Offset(KeyCode::Keypad0, static_cast<int>(key - VK_NUMPAD0));
  } else if (key == VK_RETURN) {
    event.Code = extended ? KeyCode::KeypadEnter : KeyCode::Enter;
  } else {
    for (const auto& [vk, code] : kNavigationKeys)
      if (vk == key) {
        event.Code = code;
        // Home without the extended bit is the keypad's 7 with Num Lock off: the code stays Home
        // and the Keypad bit tells it apart.
        if (!extended) event.Modifiers |= zarn::KeyModifier::Keypad;
      }
    // No key stands in both tables, so this scan can't replace a navigation code.
    for (const auto& [vk, code] : kVirtualKeys)
      if (vk == key) event.Code = code;
    if (event.Code == KeyCode::Unknown) event.Code = OtherKey(key);
  }
  // Decided by the code, not the extended bit: the keypad's Divide sends that bit and still counts
  // as Keypad. Navigation keys were marked above.
  switch (event.Code) {
    case KeyCode::KeypadEnter:
    case KeyCode::Keypad5:
    case KeyCode::KeypadDecimal:
    case KeyCode::KeypadPlus:
    case KeyCode::KeypadMinus:
    case KeyCode::KeypadMultiply:
    case KeyCode::KeypadDivide: event.Modifiers |= zarn::KeyModifier::Keypad; break;
    default:
      if (event.Code >= KeyCode::Keypad0 && event.Code <= KeyCode::Keypad9)
        event.Modifiers |= zarn::KeyModifier::Keypad;
      break;
  }
  return event;
}

unsigned HeldKeyModifiers() {
  // GetKeyState answers as of the last message this thread took from its queue, so the modifiers
  // fit the key message being handled. The high bit means down; the low one is only the toggle
  // state.
  const auto held = [](int key) { return (GetKeyState(key) & 0x8000) != 0; };
  unsigned bits = 0;
  if (held(VK_SHIFT)) bits |= zarn::KeyModifier::Shift;
  if (held(VK_CONTROL)) bits |= zarn::KeyModifier::Control;
  if (held(VK_MENU)) bits |= zarn::KeyModifier::Alt;
  if (held(VK_LWIN) || held(VK_RWIN)) bits |= zarn::KeyModifier::Meta;
  return bits;
}

}  // namespace zarn
