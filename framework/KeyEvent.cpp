/*
 * Turns key codes into labels and tells modifier keys from the rest. KeyName tries the table of
 * special names first, then the function keys, then the printable characters by their ASCII
 * position. The names it returns are views of text that lasts until the program exits, so callers
 * need not copy them.
 */
#include "framework/KeyEvent.h"

#include <array>
#include <string>
#include <utility>

namespace zarn {

namespace {

// Keys whose name is not the character they carry.
constexpr std::pair<KeyCode, std::string_view> kNamedKeys[] = {
    {KeyCode::Backspace, "Backspace"},   {KeyCode::Tab, "Tab"},
    {KeyCode::Enter, "Enter"},           {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},           {KeyCode::Left, "Left"},
    {KeyCode::Up, "Up"},                 {KeyCode::Right, "Right"},
    {KeyCode::Down, "Down"},             {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},               {KeyCode::PageUp, "Page Up"},
    {KeyCode::PageDown, "Page Down"},    {KeyCode::Insert, "Insert"},
    {KeyCode::Delete, "Delete"},         {KeyCode::KeypadEnter, "Keypad Enter"},
    {KeyCode::Keypad0, "Keypad 0"},      {KeyCode::Keypad1, "Keypad 1"},
    {KeyCode::Keypad2, "Keypad 2"},      {KeyCode::Keypad3, "Keypad 3"},
    {KeyCode::Keypad4, "Keypad 4"},      {KeyCode::Keypad5, "Keypad 5"},
    {KeyCode::Keypad6, "Keypad 6"},      {KeyCode::Keypad7, "Keypad 7"},
    {KeyCode::Keypad8, "Keypad 8"},      {KeyCode::Keypad9, "Keypad 9"},
    {KeyCode::KeypadDecimal, "Keypad ."}, {KeyCode::KeypadPlus, "Keypad +"},
    {KeyCode::KeypadMinus, "Keypad -"},  {KeyCode::KeypadMultiply, "Keypad *"},
    {KeyCode::KeypadDivide, "Keypad /"}, {KeyCode::Shift, "Shift"},
    {KeyCode::Control, "Ctrl"},          {KeyCode::Alt, "Alt"},
    {KeyCode::Meta, "Meta"},             {KeyCode::CapsLock, "Caps Lock"},
    {KeyCode::NumLock, "Num Lock"},      {KeyCode::ScrollLock, "Scroll Lock"},
    {KeyCode::PrintScreen, "Print Screen"}, {KeyCode::Pause, "Pause"},
    {KeyCode::ContextMenu, "Menu"},      {KeyCode::Unknown, ""},
    {KeyCode::Apostrophe, "'"},          {KeyCode::Grave, "`"},
    {KeyCode::Backslash, "\\"},
};

// "F1".."F24", made once.
const std::array<std::string, 24>& FunctionKeyNames() {
  // A local static is built at the first call, and thread-safely. KeyName hands out views into
  // these strings, so they must not change afterwards.
  static const std::array<std::string, 24> names = [] {
    std::array<std::string, 24> made;
    for (std::size_t i = 0; i < made.size(); ++i) made[i] = "F" + std::to_string(i + 1);
    return made;
  }();
  return names;
}

// The printable keys of the main block, each named by its own character.
constexpr std::string_view kPrintable = " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`";

}  // namespace

std::string_view KeyName(KeyCode code) {
  // The table has to come first: Space is 32 and would otherwise be found among the printable
  // characters as a blank.
  for (const auto& [key, name] : kNamedKeys)
    if (key == code) return name;
  const auto value = static_cast<unsigned>(code);
  // F5 is 0x114, which less 0x110 gives index 4, the string F5.
  if (code >= KeyCode::F1 && code <= KeyCode::F24)
    return FunctionKeyNames()[value - static_cast<unsigned>(KeyCode::F1)];
  // Q is 81, so it sits at position 49 of the string, which starts with the blank, 32. A code past
  // 96 that matched nothing above gets the empty name.
  if (value >= 32 && value < 32 + kPrintable.size()) return kPrintable.substr(value - 32, 1);
  return "";
}

bool IsModifierKey(KeyCode code) {
  switch (code) {
    case KeyCode::Shift:
    case KeyCode::Control:
    case KeyCode::Alt:
    case KeyCode::Meta:
    case KeyCode::CapsLock:
    case KeyCode::NumLock:
    // Print Screen, Pause and the menu key follow these in the enumeration but do not count as
    // modifiers.
    case KeyCode::ScrollLock: return true;
    default: return false;
  }
}

}  // namespace zarn
