// Qt's key codes and modifiers as the kit's portable key events.
#include <gtest/gtest.h>

#include "platform/linux/ui/QtKeys.h"

using namespace zarn;

namespace {

using zarn::KeyCode;
namespace Mod = zarn::KeyModifier;

// The rows pair a Qt key code and modifiers with the portable code and bits that KeyEventFromQt
// must return. Qt reports the character typed, so a shifted symbol has to lead back to its key:
// Key_Exclam with Shift becomes Digit1 and Key_Backtab becomes Tab, both still carrying Shift. A
// key without a counterpart, such as Key_VolumeUp, gives Unknown rather than a failure.
TEST(QtKeysTest, EveryKeyOfAPcKeyboardHasItsCode) {
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    KeyCode code;
    // The whole mask expected, compared for equality below, so a stray extra modifier fails as
    // surely as a missing one.
    unsigned bits;
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier;
  // This modifier decides between keys that share a Qt code: Key_7 with it is Keypad7, and
  // Key_Slash with it is KeypadDivide. Key_Home keeps the code Home either way and gains just the
  // Keypad bit.
  const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
  const Case cases[] = {
      {Qt::Key_A, none, KeyCode::A, 0},
      {Qt::Key_Z, Qt::ShiftModifier, KeyCode::Z, Mod::Shift},
      {Qt::Key_0, none, KeyCode::Digit0, 0},
      {Qt::Key_Exclam, Qt::ShiftModifier, KeyCode::Digit1, Mod::Shift},  // Shift+1
      {Qt::Key_Question, Qt::ShiftModifier, KeyCode::Slash, Mod::Shift},
      {Qt::Key_F1, none, KeyCode::F1, 0},
      {Qt::Key_F12, Qt::ControlModifier, KeyCode::F12, Mod::Control},
      {Qt::Key_F24, none, KeyCode::F24, 0},
      {Qt::Key_Left, none, KeyCode::Left, 0},
      {Qt::Key_Up, Qt::AltModifier, KeyCode::Up, Mod::Alt},
      {Qt::Key_Right, none, KeyCode::Right, 0},
      {Qt::Key_Down, Qt::MetaModifier, KeyCode::Down, Mod::Meta},
      {Qt::Key_Home, none, KeyCode::Home, 0},
      {Qt::Key_End, none, KeyCode::End, 0},
      {Qt::Key_PageUp, none, KeyCode::PageUp, 0},
      {Qt::Key_PageDown, none, KeyCode::PageDown, 0},
      {Qt::Key_Insert, none, KeyCode::Insert, 0},
      {Qt::Key_Delete, none, KeyCode::Delete, 0},
      {Qt::Key_Return, none, KeyCode::Enter, 0},
      {Qt::Key_Enter, keypad, KeyCode::KeypadEnter, Mod::Keypad},
      {Qt::Key_Escape, none, KeyCode::Escape, 0},
      {Qt::Key_Tab, none, KeyCode::Tab, 0},
      {Qt::Key_Backtab, Qt::ShiftModifier, KeyCode::Tab, Mod::Shift},
      {Qt::Key_Backspace, none, KeyCode::Backspace, 0},
      {Qt::Key_Space, none, KeyCode::Space, 0},
      // The keypad with Num Lock on, and off (the navigation keys, marked as the keypad's).
      {Qt::Key_7, keypad, KeyCode::Keypad7, Mod::Keypad},
      {Qt::Key_Period, keypad, KeyCode::KeypadDecimal, Mod::Keypad},
      {Qt::Key_Plus, keypad, KeyCode::KeypadPlus, Mod::Keypad},
      {Qt::Key_Minus, keypad, KeyCode::KeypadMinus, Mod::Keypad},
      {Qt::Key_Asterisk, keypad, KeyCode::KeypadMultiply, Mod::Keypad},
      {Qt::Key_Slash, keypad, KeyCode::KeypadDivide, Mod::Keypad},
      {Qt::Key_Home, keypad, KeyCode::Home, Mod::Keypad},
      {Qt::Key_Clear, keypad, KeyCode::Keypad5, Mod::Keypad},
      {Qt::Key_Shift, Qt::ShiftModifier, KeyCode::Shift, Mod::Shift},
      {Qt::Key_Control, Qt::ControlModifier, KeyCode::Control, Mod::Control},
      {Qt::Key_Alt, Qt::AltModifier, KeyCode::Alt, Mod::Alt},
      {Qt::Key_Meta, Qt::MetaModifier, KeyCode::Meta, Mod::Meta},
      {Qt::Key_CapsLock, none, KeyCode::CapsLock, 0},
      {Qt::Key_NumLock, none, KeyCode::NumLock, 0},
      {Qt::Key_Print, none, KeyCode::PrintScreen, 0},
      {Qt::Key_Pause, none, KeyCode::Pause, 0},
      {Qt::Key_Menu, none, KeyCode::ContextMenu, 0},
      {Qt::Key_VolumeUp, none, KeyCode::Unknown, 0},
  };
  for (const Case& c : cases) {
    // The table has no names, so a failure is told apart by the numeric Qt key code printed here.
    SCOPED_TRACE(c.qtKey);
    const zarn::KeyEvent event = KeyEventFromQt(c.qtKey, c.modifiers);
    EXPECT_EQ(event.Code, c.code);
    EXPECT_EQ(event.Modifiers, c.bits);
  }
  // The third argument marks a repeat from a held key. The table leaves it out, so it is tested
  // separately here.
  EXPECT_TRUE(KeyEventFromQt(Qt::Key_Down, Qt::NoModifier, true).AutoRepeat);
}

}  // namespace
