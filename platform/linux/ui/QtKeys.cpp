/*
 * Turns a Qt key number and its modifier flags into a portable key event, keeping no state between
 * calls. The modifiers are translated first, because they decide whether the keypad mapping is
 * tried before the main one. What neither mapping knows comes out as KeyCode::Unknown, with its
 * modifiers still filled in.
 */
#include "platform/linux/ui/QtKeys.h"

#include <array>
#include <utility>

#include <QKeyEvent>

namespace zarn {

using zarn::KeyCode;

namespace {

// Counts on from first, so the codes after it must stay consecutive in KeyCode: the ten keypad
// digits from Keypad0, and F1 to F24.
constexpr KeyCode Offset(KeyCode first, int by) {
  return static_cast<KeyCode>(static_cast<int>(first) + by);
}

// Keys whose Qt code is not the character they carry.
constexpr std::pair<int, KeyCode> kQtKeys[] = {
    {Qt::Key_Backspace, KeyCode::Backspace}, {Qt::Key_Tab, KeyCode::Tab},
    {Qt::Key_Backtab, KeyCode::Tab},         {Qt::Key_Return, KeyCode::Enter},
    {Qt::Key_Enter, KeyCode::KeypadEnter},   {Qt::Key_Escape, KeyCode::Escape},
    {Qt::Key_Left, KeyCode::Left},           {Qt::Key_Up, KeyCode::Up},
    {Qt::Key_Right, KeyCode::Right},         {Qt::Key_Down, KeyCode::Down},
    {Qt::Key_Home, KeyCode::Home},           {Qt::Key_End, KeyCode::End},
    {Qt::Key_PageUp, KeyCode::PageUp},       {Qt::Key_PageDown, KeyCode::PageDown},
    {Qt::Key_Insert, KeyCode::Insert},       {Qt::Key_Delete, KeyCode::Delete},
    {Qt::Key_Clear, KeyCode::Keypad5},       // keypad 5 with Num Lock off
    {Qt::Key_Shift, KeyCode::Shift},         {Qt::Key_Control, KeyCode::Control},
    {Qt::Key_Alt, KeyCode::Alt},             {Qt::Key_AltGr, KeyCode::Alt},
    {Qt::Key_Meta, KeyCode::Meta},           {Qt::Key_Super_L, KeyCode::Meta},
    {Qt::Key_Super_R, KeyCode::Meta},        {Qt::Key_CapsLock, KeyCode::CapsLock},
    {Qt::Key_NumLock, KeyCode::NumLock},     {Qt::Key_ScrollLock, KeyCode::ScrollLock},
    {Qt::Key_Print, KeyCode::PrintScreen},   {Qt::Key_Pause, KeyCode::Pause},
    {Qt::Key_Menu, KeyCode::ContextMenu},
};

// The shifted symbols of a US layout's keys, taken back to the key that carries them.
constexpr std::pair<int, KeyCode> kShiftedSymbols[] = {
    {Qt::Key_Exclam, KeyCode::Digit1},      {Qt::Key_At, KeyCode::Digit2},
    {Qt::Key_NumberSign, KeyCode::Digit3},  {Qt::Key_Dollar, KeyCode::Digit4},
    {Qt::Key_Percent, KeyCode::Digit5},     {Qt::Key_AsciiCircum, KeyCode::Digit6},
    {Qt::Key_Ampersand, KeyCode::Digit7},   {Qt::Key_Asterisk, KeyCode::Digit8},
    {Qt::Key_ParenLeft, KeyCode::Digit9},   {Qt::Key_ParenRight, KeyCode::Digit0},
    {Qt::Key_Underscore, KeyCode::Minus},   {Qt::Key_Plus, KeyCode::Equals},
    {Qt::Key_BraceLeft, KeyCode::LeftBracket}, {Qt::Key_BraceRight, KeyCode::RightBracket},
    {Qt::Key_Bar, KeyCode::Backslash},      {Qt::Key_Colon, KeyCode::Semicolon},
    {Qt::Key_QuoteDbl, KeyCode::Apostrophe}, {Qt::Key_Less, KeyCode::Comma},
    {Qt::Key_Greater, KeyCode::Period},     {Qt::Key_Question, KeyCode::Slash},
    {Qt::Key_AsciiTilde, KeyCode::Grave},
};

// What the keypad's keys send with Num Lock on.
KeyCode KeypadKey(int qtKey) {
  // Key_7 lies 7 above Key_0, so it becomes Keypad0 + 7.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return Offset(KeyCode::Keypad0, qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Period:
    // Some layouts type a comma with the keypad's decimal key, so both symbols mean that one key.
    case Qt::Key_Comma: return KeyCode::KeypadDecimal;
    case Qt::Key_Plus: return KeyCode::KeypadPlus;
    case Qt::Key_Minus: return KeyCode::KeypadMinus;
    case Qt::Key_Asterisk: return KeyCode::KeypadMultiply;
    case Qt::Key_Slash: return KeyCode::KeypadDivide;
    // Not the final answer: the caller then tries MainKey, which knows the keypad's Enter and the
    // arrows it sends with Num Lock off.
    default: return KeyCode::Unknown;
  }
}

KeyCode MainKey(int qtKey) {
  for (const auto& [qt, code] : kQtKeys)
    if (qt == qtKey) return code;
  // Key_F5 is 4 above Key_F1 and becomes F1 + 4. Qt's function keys beyond F24 match nothing below
  // either and end as Unknown.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return Offset(KeyCode::F1, qtKey - Qt::Key_F1);
  // Letters, digits and the US layout's punctuation are their own ASCII codes in both.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
    return static_cast<KeyCode>(qtKey);
  // Listed one by one so that only these characters are cast. An accented letter, for instance,
  // falls through to Unknown instead of becoming a number outside KeyCode's names.
  switch (qtKey) {
    case Qt::Key_Space: case Qt::Key_Apostrophe: case Qt::Key_Comma: case Qt::Key_Minus:
    case Qt::Key_Period: case Qt::Key_Slash: case Qt::Key_Semicolon: case Qt::Key_Equal:
    case Qt::Key_BracketLeft: case Qt::Key_Backslash: case Qt::Key_BracketRight:
    case Qt::Key_QuoteLeft: return static_cast<KeyCode>(qtKey);
    default: break;
  }
  // Only the key is taken back; Shift stays in the modifiers, so '!' gives Digit1 with Shift. The
  // symbol decides, not the position: a German Shift+2 types a double quote and gives Apostrophe.
  for (const auto& [qt, code] : kShiftedSymbols)
    if (qt == qtKey) return code;
  return KeyCode::Unknown;
}

// Each flag is tested by itself, so combinations add up. Qt flags without a counterpart here, such
// as the group switch, are dropped.
unsigned ModifierBits(Qt::KeyboardModifiers modifiers) {
  unsigned bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= zarn::KeyModifier::Shift;
  if (modifiers & Qt::ControlModifier) bits |= zarn::KeyModifier::Control;
  if (modifiers & Qt::AltModifier) bits |= zarn::KeyModifier::Alt;
  if (modifiers & Qt::MetaModifier) bits |= zarn::KeyModifier::Meta;
  if (modifiers & Qt::KeypadModifier) bits |= zarn::KeyModifier::Keypad;
  return bits;
}

}  // namespace

zarn::KeyEvent KeyEventFromQt(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
  zarn::KeyEvent event;
  event.Modifiers = ModifierBits(modifiers);
  event.AutoRepeat = autoRepeat;
  // MainKey turns Backtab into plain Tab, so Shift is all that still tells backwards from
  // forwards. It is set even if the caller's modifiers lack it.
  if (qtKey == Qt::Key_Backtab) event.Modifiers |= zarn::KeyModifier::Shift;
  // The keypad goes first because Qt gives both 7 keys the same number: MainKey alone would report
  // the keypad's as the top row's. This needs Modifiers already filled in.
  const KeyCode keypad = event.OnKeypad() ? KeypadKey(qtKey) : KeyCode::Unknown;
  event.Code = keypad != KeyCode::Unknown ? keypad : MainKey(qtKey);
  // Qt keeps Key_Enter for the keypad, so the modifier is added to agree with the code even when
  // the caller did not pass it.
  if (event.Code == KeyCode::KeypadEnter) event.Modifiers |= zarn::KeyModifier::Keypad;
  return event;
}

zarn::KeyEvent KeyEventFromQt(const QKeyEvent& event) {
  return KeyEventFromQt(event.key(), event.modifiers(), event.isAutoRepeat());
}

}  // namespace zarn
