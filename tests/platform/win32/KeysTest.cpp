// Windows' key-down messages as the kit's portable key events, and the main window passing
// them on with the mouse's releases and moves.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/ui/Win32Keys.h"
#include "platform/win32/ui/Win32MainWindow.h"

using namespace zarn;

namespace {

using zarn::KeyCode;
namespace Mod = zarn::KeyModifier;

// Bit 24 of a key message's lParam, the extended-key flag. The one is an LPARAM so that the shift
// is done in that type.
constexpr LPARAM Extended = LPARAM{1} << 24;

// Each row goes through KeyEventFromVirtualKey: held is the modifier set passed in, and bits the
// set expected back, which is held plus Keypad for a key of the keypad.
TEST(Win32Keys, EveryKeyOfAPcKeyboardHasItsCode) {
  struct Case {
    WPARAM virtualKey;
    LPARAM lParam;
    unsigned held;
    KeyCode code;
    unsigned bits;
  };
  // The extended bit has no single meaning across the rows: it takes Home off the keypad but puts
  // Enter on it, and the keypad's divide carries it too. Right Control, also extended, shares the
  // code of the left one, and a key without a code gives Unknown.
  const Case cases[] = {
      {'A', 0, 0, KeyCode::A, 0},
      {'Z', 0, Mod::Shift, KeyCode::Z, Mod::Shift},
      {'0', 0, 0, KeyCode::Digit0, 0},
      {'9', 0, Mod::Control | Mod::Alt, KeyCode::Digit9, Mod::Control | Mod::Alt},
      {VK_F1, 0, 0, KeyCode::F1, 0},
      {VK_F10, 0, 0, KeyCode::F10, 0},
      {VK_F24, 0, Mod::Meta, KeyCode::F24, Mod::Meta},
      // The navigation cluster has the extended bit; the keypad's keys with Num Lock off do not.
      {VK_LEFT, Extended, 0, KeyCode::Left, 0},
      {VK_UP, Extended, 0, KeyCode::Up, 0},
      {VK_RIGHT, Extended, 0, KeyCode::Right, 0},
      {VK_DOWN, Extended, 0, KeyCode::Down, 0},
      {VK_HOME, Extended, 0, KeyCode::Home, 0},
      {VK_END, Extended, 0, KeyCode::End, 0},
      {VK_PRIOR, Extended, 0, KeyCode::PageUp, 0},
      {VK_NEXT, Extended, 0, KeyCode::PageDown, 0},
      {VK_INSERT, Extended, 0, KeyCode::Insert, 0},
      {VK_DELETE, Extended, 0, KeyCode::Delete, 0},
      {VK_HOME, 0, 0, KeyCode::Home, Mod::Keypad},
      {VK_DELETE, 0, 0, KeyCode::Delete, Mod::Keypad},
      {VK_CLEAR, 0, 0, KeyCode::Keypad5, Mod::Keypad},
      // The main Enter and the keypad's, told apart by the extended bit alone.
      {VK_RETURN, 0, 0, KeyCode::Enter, 0},
      {VK_RETURN, Extended, 0, KeyCode::KeypadEnter, Mod::Keypad},
      {VK_NUMPAD7, 0, 0, KeyCode::Keypad7, Mod::Keypad},
      {VK_DECIMAL, 0, 0, KeyCode::KeypadDecimal, Mod::Keypad},
      {VK_ADD, 0, 0, KeyCode::KeypadPlus, Mod::Keypad},
      {VK_SUBTRACT, 0, 0, KeyCode::KeypadMinus, Mod::Keypad},
      {VK_MULTIPLY, 0, 0, KeyCode::KeypadMultiply, Mod::Keypad},
      {VK_DIVIDE, Extended, 0, KeyCode::KeypadDivide, Mod::Keypad},
      {VK_ESCAPE, 0, 0, KeyCode::Escape, 0},
      {VK_TAB, 0, Mod::Shift, KeyCode::Tab, Mod::Shift},
      {VK_BACK, 0, 0, KeyCode::Backspace, 0},
      {VK_SPACE, 0, 0, KeyCode::Space, 0},
      {VK_SHIFT, 0, Mod::Shift, KeyCode::Shift, Mod::Shift},
      {VK_CONTROL, Extended, Mod::Control, KeyCode::Control, Mod::Control},
      {VK_MENU, 0, Mod::Alt, KeyCode::Alt, Mod::Alt},
      {VK_LWIN, Extended, Mod::Meta, KeyCode::Meta, Mod::Meta},
      {VK_CAPITAL, 0, 0, KeyCode::CapsLock, 0},
      {VK_NUMLOCK, Extended, 0, KeyCode::NumLock, 0},
      {VK_SNAPSHOT, 0, 0, KeyCode::PrintScreen, 0},
      {VK_PAUSE, 0, 0, KeyCode::Pause, 0},
      {VK_APPS, Extended, 0, KeyCode::ContextMenu, 0},
      {VK_OEM_2, 0, 0, KeyCode::Slash, 0},
      {VK_OEM_7, 0, 0, KeyCode::Apostrophe, 0},
      {VK_VOLUME_UP, 0, 0, KeyCode::Unknown, 0},
  };
  for (const Case& c : cases) {
    // The checks do not stop the loop, so the trace tells which virtual key a failure belongs to.
    SCOPED_TRACE(c.virtualKey);
    const zarn::KeyEvent event = KeyEventFromVirtualKey(c.virtualKey, c.lParam, c.held);
    EXPECT_EQ(event.Code, c.code);
    EXPECT_EQ(event.Modifiers, c.bits);
    EXPECT_FALSE(event.AutoRepeat);
  }
  // Bit 30 is set when the key was already down before the message, which marks a repeat. No row
  // above sets it, so each of them expects AutoRepeat false.
  EXPECT_TRUE(KeyEventFromVirtualKey(VK_DOWN, Extended | (LPARAM{1} << 30), 0).AutoRepeat);
}

// Everything goes into one string, so a single comparison checks the order, the count and the
// values of the events. Releases and moves are recorded too, so that one passed on would show.
struct InputRecord : FormEvents {
  std::string log;
  void FormPaint() override {}
  void FormMouseDown(int button, int x, int y) override { Add("down", button, x, y); }
  void FormMouseUp(int button, int x, int y) override { Add("up", button, x, y); }
  void FormMouseMove(int x, int y) override { Add("move", -1, x, y); }
  void FormKeyDown(const zarn::KeyEvent& key) override { log += std::string(zarn::KeyName(key.Code)) + " "; }
  // Add("down", 1, 12, 34) appends "down 1 12,34 ", and the closing space parts it from the next
  // entry.
  void Add(const char* what, int button, int x, int y) {
    log += std::string(what) + " " + std::to_string(button) + " " + std::to_string(x) + "," + std::to_string(y) + " ";
  }
};

// SendMessageA to a window of the same thread calls its procedure directly, so the log is complete
// when each call returns and no message loop is needed.
TEST(Win32MainWindow, PassesKeyDownsAndPressesToItsOwnerButNoReleasesOrMovesYet) {
  Win32MainWindow window;
  InputRecord input;
  window.SetEvents(&input);
  SendMessageA(window.Handle(), WM_KEYDOWN, VK_F5, 0);
  SendMessageA(window.Handle(), WM_KEYDOWN, VK_RETURN, Extended);
  // Windows reports F10 as a system key even without Alt, so this message has to reach FormKeyDown
  // as well.
  SendMessageA(window.Handle(), WM_SYSKEYDOWN, VK_F10, 0);
  SendMessageA(window.Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(12, 34));
  SendMessageA(window.Handle(), WM_RBUTTONDOWN, 0, MAKELPARAM(12, 34));
  // The release is at another point than the press, so it could not be mistaken for it: passed on,
  // it would add "up 1 15,36 ".
  SendMessageA(window.Handle(), WM_RBUTTONUP, 0, MAKELPARAM(15, 36));
  // The right button is number 1, and "Keypad Enter" is one key's name, from the extended Return.
  EXPECT_EQ(input.log, "F5 Keypad Enter F10 down 1 12,34 ");
  // Being declared after the window, input is destroyed before it, so the window has to drop its
  // pointer first.
  window.SetEvents(nullptr);
}

}  // namespace
