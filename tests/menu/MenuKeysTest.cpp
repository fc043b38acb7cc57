// The menu from the keyboard: the focus moved by arrows, Tab, Home, End and a typed code,
// Enter and Space acting as a press, and the focus drawn beside the entry once a key is used.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "menu/MenuFocus.h"

using namespace zarn;

namespace {

using zarn::KeyCode;
using zarn::KeyEvent;
namespace Mod = zarn::KeyModifier;

class MenuKeysTest : public MenuFixture {
 protected:
  // Keys by name, one after another: "Down", "S-Tab" (Shift), "C-Down" (Control), a letter or
  // digit as typed, "+1500" to let that many milliseconds pass.
  void Type(const std::string& keys) {
    std::istringstream words(keys);
    for (std::string word; words >> word;) {
      if (word[0] == '+') {
        app.Now += std::stoi(word.substr(1));
        continue;
      }
      KeyEvent key;
      if (word.rfind("S-", 0) == 0) key.Modifiers |= Mod::Shift, word = word.substr(2);
      if (word.rfind("C-", 0) == 0) key.Modifiers |= Mod::Control, word = word.substr(2);
      key.Code = Named(word);
      form.Events->FormKeyDown(key);
      app.Now += 100;
    }
  }
  static KeyCode Named(const std::string& word) {
    if (word.size() == 1) return static_cast<KeyCode>(std::toupper(static_cast<unsigned char>(word[0])));
    const std::pair<const char*, KeyCode> names[] = {
        {"Up", KeyCode::Up},   {"Down", KeyCode::Down},   {"Left", KeyCode::Left},
        {"Right", KeyCode::Right}, {"Home", KeyCode::Home}, {"End", KeyCode::End},
        {"Tab", KeyCode::Tab}, {"Enter", KeyCode::Enter}, {"KPEnter", KeyCode::KeypadEnter},
        {"Space", KeyCode::Space}, {"Escape", KeyCode::Escape}, {"Shift", KeyCode::Shift},
        {"F5", KeyCode::F5},   {"KP7", KeyCode::Keypad7},
    };
    for (const auto& [name, code] : names)
      if (word == name) return code;
    ADD_FAILURE() << "no key " << word;
    return KeyCode::Unknown;
  }
  std::string FocusedCode() const {
    const TMenuRodent* entry = TheMenuFocus().FocusedEntry();
    return entry ? entry->FCode : "none";
  }
};

TEST_F(MenuKeysTest, KeysMoveTheFocusInReadingOrder) {
  BuildWith({});
  const std::pair<const char*, const char*> cases[] = {
      {"Down", "TB57"},                  // nothing focused: forward keys start at the first
      {"Up", "KDBW"},                    // and backward keys at the last
      {"Home", "TB57"},
      {"End", "KDBW"},
      {"Down Down Down", "KV51"},
      {"Home Up", "TB57"},               // the ends hold
      {"End Down", "KDBW"},
      {"End Left Down", "PQ14"},         // up and down stay in the column
      {"Home Right", "PQ71"},            // across: the nearest row of the next column
      {"Home Right Right", "MD57"},
      {"Home Right Right Right", "MD57"},
      {"End Left", "PQ14"},
      {"End Left Left", "FE59"},
      {"Home Left", "TB57"},
      {"Tab Tab", "AS54"},               // Tab goes on through the columns and wraps
      {"End Tab", "TB57"},
      {"Home S-Tab", "KDBW"},
      {"Home S-Tab S-Tab", "KDFC"},
      {"t", "TB57"},                     // type-ahead: the first code that begins with it
      {"t l", "TL58"},
      {"t l 7", "TL72"},
      {"t b 5 7", "TB57"},
      {"k d f", "KDFC"},
      {"p q 1", "PQ14"},
      {"c y 6", "CY65"},
      {"t +1500 l", "LT52"},             // a pause over a second starts a new code
      {"t l +900 7", "TL72"},
      {"t x", "TB57"},                   // a letter no code has leaves the focus
      {"t l m", "MH55"},                 // one that fits no code with the others starts anew
      {"x", "none"},
      {"KP7", "none"},
      {"Home C-Down", "TB57"},           // with Control held the keys are not the menu's
      {"F5 Escape Shift", "none"},
  };
  for (const auto& [keys, expected] : cases) {
    SCOPED_TRACE(keys);
    TheMenuFocus().Reset();
    app.Now += 5000;
    Type(keys);
    EXPECT_EQ(FocusedCode(), expected);
  }
  EXPECT_TRUE(starter.Calls.empty());
  EXPECT_TRUE(speaker.Tones.empty());
}

// Without the mouse every program can be started: each by typing its code, and Tab visits
// each once before it comes round again.
TEST_F(MenuKeysTest, EveryProgramIsReachedByItsCodeAndByTab) {
  BuildWith({});
  std::vector<std::string> codes;
  for (std::size_t i = 0; i < MenuEntries->Count(); ++i)
    if (MenuEntries->Items(i)->GetAction() > 0) codes.push_back(MenuEntries->Items(i)->FCode);
  ASSERT_EQ(codes.size(), 38u);
  for (const std::string& code : codes) {
    SCOPED_TRACE(code);
    starter.Calls.clear();
    app.TerminateRequested = false;
    TheMenuFocus().Reset();
    app.Now += 5000;
    std::string keys;
    for (const char c : code) keys += std::string(1, c) + " ";
    Type(keys + "Enter");
    ASSERT_EQ(starter.Calls.size(), 1u);
    EXPECT_EQ(starter.Calls[0].File, code + ".exe");
  }
  app.TerminateRequested = false;
  TheMenuFocus().Reset();
  std::vector<std::string> visited;
  for (std::size_t i = 0; i <= codes.size(); ++i) {
    Type("Tab");
    visited.push_back(FocusedCode());
  }
  EXPECT_EQ(std::vector<std::string>(visited.begin(), visited.end() - 1), codes);
  EXPECT_EQ(visited.back(), codes.front());
}

TEST_F(MenuKeysTest, EnterOrSpaceActsOnTheFocusedEntryAsAPressDoes) {
  BuildWith({});
  for (const char* keys : {"t l 7 Enter", "t l 7 Space", "t l 7 KPEnter"}) {
    SCOPED_TRACE(keys);
    starter.Calls.clear();
    app.TerminateRequested = false;
    app.Now += 5000;
    Type(keys);
    ASSERT_EQ(starter.Calls.size(), 1u);
    EXPECT_EQ(starter.Calls[0].File, "TL72.exe");
    EXPECT_TRUE(app.TerminateRequested);
  }
  // With nothing focused Enter only shows the focus on the first entry.
  TheMenuFocus().Reset();
  starter.Calls.clear();
  app.TerminateRequested = false;
  Type("Enter");
  EXPECT_TRUE(starter.Calls.empty());
  EXPECT_EQ(FocusedCode(), "TB57");
}

TEST_F(MenuKeysTest, AMissingProgramScreenFromTheKeyboardIsLeftByAnyKey) {
  BuildWith({});
  starter.Result = 2;
  Type("End Enter");
  EXPECT_EQ(MenuMode, MenuModeMissingProgram);
  EXPECT_EQ(SelectedEntry, &Entry(47));
  ASSERT_EQ(speaker.Tones.size(), 1u);
  EXPECT_EQ(speaker.Tones[0].Frequency, 200);
  Type("Shift");  // a modifier alone is no key of its own
  EXPECT_EQ(MenuMode, MenuModeMissingProgram);
  form.Events->FormKeyDown({KeyCode::Enter, 0, true});  // the choosing Enter, held
  EXPECT_EQ(MenuMode, MenuModeMissingProgram);
  Type("x");
  EXPECT_EQ(MenuMode, MenuModeMenu);
  EXPECT_EQ(speaker.Tones.size(), 1u);
  EXPECT_EQ(FocusedCode(), "KDBW");  // the focus is where it was
  EXPECT_EQ(Shot().Text(21, 75, 75), ">");
}

TEST_F(MenuKeysTest, TheFocusIsDrawnBesideTheEntryOnlyOnceAKeyIsUsed) {
  BuildWith({"TB57.EXE"});
  const ScreenGrid before = Shot();
  EXPECT_EQ(before.Text(6, 1, 1), " ");
  EXPECT_EQ(before.Text(6, 30, 30), " ");
  Type("Home");
  ScreenGrid now = Shot();
  EXPECT_EQ(now.Text(6, 1, 30), "> Tarnby (North Fells), 1957 <");
  EXPECT_TRUE(now.Coloured(6, 1, 1, clBlack, clWhite));
  EXPECT_TRUE(now.Coloured(6, 2, 29, clBlack, clWhite));  // the entry keeps its own colours
  // Drawn at once, and wiped from the entry it leaves, in the status rows too.
  Type("+1500 h r");
  EXPECT_EQ(FocusedCode(), "HR55");
  canvas().Clear();
  Type("Up");
  const ScreenGrid drawn(canvas(), 110, 30);
  EXPECT_EQ(drawn.Text(27, 1, 1), ">");
  now = Shot();
  EXPECT_EQ(now.Text(28, 1, 1), " ");
  EXPECT_EQ(now.Text(28, 24, 24), " ");
  EXPECT_EQ(now.Text(27, 1, 24), "> Ridgeford Moor, 1959 <");
  EXPECT_EQ(now.Text(6, 1, 1), " ");
}

TEST_F(MenuKeysTest, TheObserverFollowsTheFocus) {
  BuildWith({});
  std::vector<int> told;
  TheMenuFocus().SetObserver([&](int index) { told.push_back(index); });
  Type("Home Down Down Up F5 End");
  EXPECT_TRUE(TheMenuFocus().Focus(2));
  EXPECT_FALSE(TheMenuFocus().Focus(0));  // a heading takes no focus
  TheMenuFocus().Reset();
  TheMenuFocus().SetObserver(nullptr);
  EXPECT_EQ(told, (std::vector<int>{2, 3, 4, 3, 46, 2, -1}));
}

}  // namespace
