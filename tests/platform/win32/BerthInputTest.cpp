// The berth input on the Windows API: its layout, and real keys (and a mouse click) typed into
// its combo box while it shows modally, with the field checked after each of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/ModalResult.h"
#include "platform/win32/ui/Win32BerthInput.h"

using namespace zarn;

namespace {

const std::vector<std::string> kCodes = {"B01", "A15", "A12"};

RECT ChildRect(HWND parent, HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

void ExpectRect(const RECT& rect, int x, int y, int width, int height, const char* what) {
  EXPECT_EQ(rect.left, x) << what;
  EXPECT_EQ(rect.top, y) << what;
  EXPECT_EQ(rect.right - rect.left, width) << what;
  EXPECT_EQ(rect.bottom - rect.top, height) << what;
}

std::string TextOf(HWND window) {
  char text[64] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

TEST(Win32BerthInput, HasTheDesignedLayoutAndList) {
  Win32BerthInput dialog;
  const HWND window = dialog.Handle();
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 293);
  EXPECT_EQ(client.bottom, 38);
  EXPECT_EQ(TextOf(window), "Input ");
  const LONG style = GetWindowLongA(window, GWL_STYLE);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
  EXPECT_EQ(dialog.Left(), 1203);
  EXPECT_EQ(dialog.Top(), 416);

  ExpectRect(ChildRect(window, dialog.ComboBox()), 8, 8, 81, 21, "combo box");
  ExpectRect(ChildRect(window, GetDlgItem(window, IDOK)), 112, 8, 75, 25, "OK");
  ExpectRect(ChildRect(window, GetDlgItem(window, IDCANCEL)), 208, 8, 75, 25, "Cancel");
  EXPECT_EQ(TextOf(GetDlgItem(window, IDOK)), "OK");
  EXPECT_EQ(TextOf(GetDlgItem(window, IDCANCEL)), "Cancel");
  EXPECT_EQ(GetWindowLongA(dialog.ComboBox(), GWL_STYLE) & 3, CBS_DROPDOWN);
  EXPECT_EQ(GetWindowLongA(GetDlgItem(window, IDOK), GWL_STYLE) & 0xF, BS_DEFPUSHBUTTON);
  // Tab order: the combo box, OK, Cancel.
  EXPECT_EQ(GetNextDlgTabItem(window, dialog.ComboBox(), FALSE), GetDlgItem(window, IDOK));
  EXPECT_EQ(GetNextDlgTabItem(window, GetDlgItem(window, IDOK), FALSE), GetDlgItem(window, IDCANCEL));

  // The list in the completion's order, not the system's; texts are cut at three characters.
  dialog.SetItems({"b01", "_1", "A15", "a12"});
  std::vector<std::string> list;
  char item[16];
  for (int i = 0; i < SendMessageA(dialog.ComboBox(), CB_GETCOUNT, 0, 0); ++i) {
    SendMessageA(dialog.ComboBox(), CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item));
    list.push_back(item);
  }
  EXPECT_EQ(list, (std::vector<std::string>{"a12", "A15", "b01", "_1"}));
  dialog.SetText("ABCD");
  EXPECT_EQ(dialog.Text(), "ABC");
  EXPECT_EQ(SendMessageA(dialog.EditField(), EM_GETLIMITTEXT, 0, 0), 3);
}

// A question over the field: the dialog grows by the prompt's height, the controls move down
// with it, and an empty prompt gives the designed layout back.
TEST(Win32BerthInput, APromptStandsOverTheControls) {
  Win32BerthInput dialog;
  const HWND window = dialog.Handle();
  EXPECT_FALSE(IsWindowVisible(dialog.Prompt()));
  dialog.SetPrompt("Which train is this? The 06:02 to Eastholm");
  EXPECT_EQ(TextOf(dialog.Prompt()), "Which train is this? The 06:02 to Eastholm");
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.bottom, 38 + kBerthPromptHeight);
  EXPECT_EQ(dialog.Left(), 1203);
  ExpectRect(ChildRect(window, dialog.ComboBox()), 8, 8 + kBerthPromptHeight, 81, 21, "combo box");
  ExpectRect(ChildRect(window, GetDlgItem(window, IDCANCEL)), 208, 8 + kBerthPromptHeight, 75, 25, "Cancel");
  EXPECT_LE(ChildRect(window, dialog.Prompt()).bottom, ChildRect(window, dialog.ComboBox()).top);
  dialog.SetPrompt("");
  GetClientRect(window, &client);
  EXPECT_EQ(client.bottom, 38);
  ExpectRect(ChildRect(window, dialog.ComboBox()), 8, 8, 81, 21, "combo box");
}

// One input, then the field as it must show after it: nullptr text when not checked (the key
// closes the dialog, or only moves the open list's highlight, which the system shows).
struct Step {
  const char* input;
  const char* text;
  int selStart = 0;
  int selLength = 0;
  bool dropped = false;
};

struct Walk {
  const char* what;
  const char* preset;
  std::vector<Step> steps;
  int result;
  const char* finalText;
};

// Keys as typed: a character; "^" (Ctrl), "!" (Alt) or "+" (Shift) before a key name; key names
// BS, DEL, LEFT, UP, DOWN, F4, ENTER, ESC; "click N" presses item N of the open list; "" only looks.
const Walk kWalks[] = {
    {"typing, refusals and Backspace",
     nullptr,
     {{"a", "A12", 1, 2}, {"1", "A12", 2, 1}, {"5", "A15", 3, 0}, {"BS", "A12", 1, 2}, {"1", "A12", 2, 1},
      {"x", "A12", 2, 1}, {"BS", "A12", 1, 2}, {"BS", "", 0, 0}, {"z", "", 0, 0}, {"+b", "B01", 1, 2},
      {"0", "B01", 2, 1}, {"ENTER", nullptr}},
     mrOk,
     "B01"},
    {"Delete, and Ctrl or Alt held",
     nullptr,
     {{"a", "A12", 1, 2}, {"1", "A12", 2, 1}, {"5", "A15", 3, 0}, {"^DEL", "A15", 3, 0}, {"!DEL", "A15", 3, 0},
      {"^BS", "A15", 3, 0}, {"!BS", "A15", 3, 0}, {"!b", "A15", 3, 0}, {"LEFT", "A15", 2, 0}, {"DEL", "", 0, 0},
      {"b", "B01", 1, 2}, {"+DEL", "", 0, 0}, {"ESC", nullptr}},
     mrCancel,
     ""},
    {"the drop-down list",
     nullptr,
     {{"a", "A12", 1, 2}, {"F4", "A12", 1, 2, true}, {"DOWN", nullptr}, {"ESC", "A12", 1, 2},
      {"F4", "A12", 1, 2, true}, {"DOWN", nullptr}, {"ENTER", "A15", 0, 3}, {"F4", "A15", 0, 3, true},
      {"b", "B01", 1, 2}, {"UP", "A15", 0, 3}, {"F4", "A15", 0, 3, true}, {"click 2", "B01", 0, 3},
      {"ENTER", nullptr}},
     mrOk,
     "B01"},
    {"a preset is completed", "a1", {{"", "A12", 1, 2}, {"ENTER", nullptr}}, mrOk, "A12"},
    {"a preset nothing begins with", "CA1", {{"", "A12", 0, 3}, {"ESC", nullptr}}, mrCancel, "A12"},
    {"a preset nothing matches", "Z99", {{"", "", 0, 0}, {"ENTER", nullptr}}, mrOk, ""},
};

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

WORD NamedKey(const std::string& name) {
  if (name == "BS") return VK_BACK;
  if (name == "DEL") return VK_DELETE;
  if (name == "LEFT") return VK_LEFT;
  if (name == "UP") return VK_UP;
  if (name == "DOWN") return VK_DOWN;
  if (name == "F4") return VK_F4;
  if (name == "ENTER") return VK_RETURN;
  if (name == "ESC") return VK_ESCAPE;
  return LOBYTE(VkKeyScanA(name.at(0)));
}

void Press(std::string keys) {
  std::vector<WORD> held;
  for (; keys.size() > 1 && (keys[0] == '^' || keys[0] == '!' || keys[0] == '+'); keys.erase(0, 1))
    held.push_back(keys[0] == '^' ? VK_CONTROL : keys[0] == '!' ? VK_MENU : VK_SHIFT);
  std::vector<INPUT> inputs;
  for (WORD key : held) inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(NamedKey(keys), false));
  inputs.push_back(KeyInput(NamedKey(keys), true));
  for (auto key = held.rbegin(); key != held.rend(); ++key) inputs.push_back(KeyInput(*key, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Presses an item of the open list with the mouse.
void Click(HWND combo, int index) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  GetComboBoxInfo(combo, &info);
  RECT item{};
  SendMessageA(info.hwndList, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&item));
  POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(info.hwndList, &point);
  SetCursorPos(point.x, point.y);
  INPUT inputs[2] = {};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, inputs, sizeof(INPUT));
}

// Plays a walk's steps while the dialog shows modally: each timer tick looks at the field the
// last input left (input is handled before a timer fires), then gives the next input.
class Player {
 public:
  Player(Win32BerthInput& dialog, const Walk& walk) : dialog_(dialog), walk_(walk) {}

  int Play() {
    playing_ = this;
    const UINT_PTR timer = SetTimer(nullptr, 0, 50, &Player::Tick);
    const int result = dialog_.ShowModal();
    KillTimer(nullptr, timer);
    playing_ = nullptr;
    return result;
  }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (playing_) playing_->Next();
  }

  void Next() {
    if (next_ > 0) Check(walk_.steps[next_ - 1]);
    if (next_ < walk_.steps.size()) {
      Give(walk_.steps[next_++].input);
    } else if (++overdue_ == 20) {
      ADD_FAILURE() << walk_.what << ": the dialog did not close";
      PostMessageA(dialog_.Handle(), WM_CLOSE, 0, 0);
    }
  }

  void Give(const std::string& input) {
    if (input.starts_with("click ")) Click(dialog_.ComboBox(), std::stoi(input.substr(6)));
    else if (!input.empty()) Press(input);
  }

  void Check(const Step& step) {
    if (!step.text) return;
    DWORD start = 0, end = 0;
    SendMessageA(dialog_.EditField(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::string where = std::string(walk_.what) + ", after \"" + step.input + "\"";
    EXPECT_EQ(TextOf(dialog_.EditField()), step.text) << where;
    EXPECT_EQ(static_cast<int>(start), step.selStart) << where;
    EXPECT_EQ(static_cast<int>(end - start), step.selLength) << where;
    EXPECT_EQ(SendMessageA(dialog_.ComboBox(), CB_GETDROPPEDSTATE, 0, 0) != 0, step.dropped) << where;
  }

  static inline Player* playing_ = nullptr;
  Win32BerthInput& dialog_;
  const Walk& walk_;
  std::size_t next_ = 0;
  int overdue_ = 0;
};

TEST(Win32BerthInput, KeysTypedIntoTheComboBoxShowWhatTheCompletionSays) {
  for (const Walk& walk : kWalks) {
    Win32BerthInput dialog;
    dialog.SetItems(kCodes);
    if (walk.preset) dialog.SetText(walk.preset);
    EXPECT_EQ(Player(dialog, walk).Play(), walk.result) << walk.what;
    EXPECT_EQ(dialog.Text(), walk.finalText) << walk.what;
  }
}

}  // namespace
