// The names of the portable key codes, as a simulation shows them to its player.
#include <gtest/gtest.h>

#include "framework/KeyEvent.h"

using namespace zarn;

namespace {

using zarn::KeyCode;

// Keypad keys carry a prefix that tells them from the main keys with the same caps. Unknown and a
// value outside the named codes, such as 0x1FF, both give an empty name, not an error. Lock keys
// such as NumLock count as modifiers; Tab does not.
TEST(KeyEventTest, EveryKeyHasTheNameOnItsCap) {
  const std::pair<KeyCode, const char*> cases[] = {
      {KeyCode::A, "A"},          {KeyCode::Digit7, "7"},          {KeyCode::F1, "F1"},
      {KeyCode::F24, "F24"},      {KeyCode::PageDown, "Page Down"}, {KeyCode::Enter, "Enter"},
      {KeyCode::KeypadEnter, "Keypad Enter"}, {KeyCode::Keypad0, "Keypad 0"},
      {KeyCode::KeypadDivide, "Keypad /"},    {KeyCode::Semicolon, ";"},
      {KeyCode::Backslash, "\\"}, {KeyCode::Control, "Ctrl"},       {KeyCode::Unknown, ""},
      {static_cast<KeyCode>(0x1FF), ""},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(zarn::KeyName(code), name);
  EXPECT_TRUE(zarn::IsModifierKey(KeyCode::Shift));
  EXPECT_TRUE(zarn::IsModifierKey(KeyCode::NumLock));
  EXPECT_FALSE(zarn::IsModifierKey(KeyCode::Tab));
}

}  // namespace
