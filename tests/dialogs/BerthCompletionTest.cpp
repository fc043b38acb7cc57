// The berth input's completion, driven as the combo box drives it: a key-down, then the
// character, then the edit field's own editing (limited to three characters), then the
// change event when the text changed.
#include <gtest/gtest.h>

#include <sstream>

#include "dialogs/BerthCompletion.h"
#include "framework/Exceptions.h"

using namespace zarn;

namespace {

constexpr int kMaxLength = 3;

class Driver {
 public:
  Driver() { combo.Items = {"A12", "A15", "B01"}; }

  // One step: "a" types a character; "BS" and "DEL" with an optional "^" (Ctrl), "!" (Alt)
  // or "+" (Shift) before them; "caret N"; "paste X" (by mouse: no key); "pick N" (from the
  // list); "drop" (opens the list); "set X" (a caller's preset); "activate".
  void Step(const std::string& step) {
    std::istringstream words(step);
    std::string verb, argument;
    words >> verb >> argument;
    if (verb == "caret") Caret(std::stoi(argument));
    else if (verb == "paste") Replace(argument);
    else if (verb == "pick") Pick(std::stoi(argument));
    else if (verb == "drop") combo.DroppedDown = true;
    else if (verb == "set") combo.Text = argument;
    else if (verb == "activate") completion.FormActivate();
    else if (verb.ends_with("BS") || verb.ends_with("DEL")) EditKey(verb);
    else Type(verb.at(0));
  }

  BerthCombo combo;
  BerthCompletion completion{combo, [this] { ++refreshes; }};
  int refreshes = 0;

 private:
  void Type(char c) {
    completion.cbBerthKeyDown(0, {});
    completion.cbBerthKeyPress(c);
    if (c != 0) Replace(std::string(1, c));
  }

  void EditKey(const std::string& key) {
    const ShiftState shift{key[0] == '+', key[0] == '!', key[0] == '^'};
    const bool back = key.ends_with("BS");
    completion.cbBerthKeyDown(back ? kVkBack : kVkDelete, shift);
    if (shift.Ctrl || shift.Alt) return;  // the field leaves these keys alone
    if (combo.SelLength == 0) {
      if (back && combo.SelStart == 0) return;
      if (!back && combo.SelStart >= static_cast<int>(combo.Text.size())) return;
      if (back) --combo.SelStart;
      combo.SelLength = 1;
    }
    Replace("");
  }

  void Replace(const std::string& typed) {
    std::string text = combo.Text;
    text.erase(combo.SelStart, combo.SelLength);
    if (text.size() + typed.size() > kMaxLength) return;
    text.insert(combo.SelStart, typed);
    combo.SelStart += static_cast<int>(typed.size());
    combo.SelLength = 0;
    if (text == combo.Text) return;
    combo.Text = text;
    completion.cbBerthChange();
  }

  void Caret(int position) {
    combo.SelStart = position;
    combo.SelLength = 0;
  }

  // The combo box puts the item into the field, wholly selected, then raises the change.
  void Pick(int index) {
    combo.Text = combo.Items.at(index);
    combo.SelStart = 0;
    combo.SelLength = static_cast<int>(combo.Text.size());
    combo.DroppedDown = false;
    completion.cbBerthChange();
  }
};

struct Case {
  const char* what;
  std::vector<std::string> steps;
  std::string text;
  int selStart;
  int selLength;
};

const Case kCases[] = {
    {"a completes to the first match", {"a"}, "A12", 1, 2},
    {"1 narrows it", {"a", "1"}, "A12", 2, 1},
    {"5 picks the other item", {"a", "1", "5"}, "A15", 3, 0},
    {"a refused character restores the completion", {"a", "1", "x"}, "A12", 2, 1},
    {"a refused first character leaves the field empty", {"z"}, "", 0, 0},
    {"Backspace on the whole completion empties", {"a", "BS"}, "", 0, 0},
    {"Backspace goes back one typed character", {"a", "1", "BS"}, "A12", 1, 2},
    {"Backspace on a full code takes two characters", {"a", "1", "5", "BS"}, "A12", 1, 2},
    {"Shift does not change Backspace", {"a", "1", "+BS"}, "A12", 1, 2},
    {"Delete empties with the caret inside", {"a", "1", "5", "caret 1", "DEL"}, "", 0, 0},
    {"Delete empties with the caret at the end", {"a", "1", "5", "DEL"}, "", 0, 0},
    {"Delete empties with a selection", {"a", "+DEL"}, "", 0, 0},
    {"Ctrl+Delete does not clear", {"a", "1", "5", "^DEL"}, "A15", 3, 0},
    {"Alt+Delete does not clear", {"a", "1", "5", "!DEL"}, "A15", 3, 0},
    // A plain Backspace, then Ctrl+Backspace: an edit without a key must not take a character.
    {"Ctrl+Backspace is not remembered", {"a", "1", "5", "BS", "^BS", "paste 15"}, "A15", 3, 0},
    {"Alt+Backspace is not remembered", {"a", "1", "5", "BS", "!BS", "paste 15"}, "A15", 3, 0},
    {"case is ignored", {"b", "0"}, "B01", 2, 1},
    {"a list choice is wholly selected", {"a", "drop", "pick 1"}, "A15", 0, 3},
    {"a preset is completed from its first character", {"set A1", "activate"}, "A12", 1, 2},
    {"a preset in lower case takes the item's case", {"set a15", "activate"}, "A15", 1, 2},
    {"a preset nothing begins with loses its first character", {"set CA1", "activate"}, "A12", 0, 3},
    {"a preset that matches nothing is emptied", {"set Z99", "activate"}, "", 0, 0},
    {"activation forgets an earlier Backspace", {"BS", "set A15", "activate"}, "A15", 1, 2},
    {"an empty field stays empty on activation", {"activate"}, "", 0, 0},
};

TEST(BerthCompletion, Table) {
  for (const Case& c : kCases) {
    Driver driver;
    for (const std::string& step : c.steps) driver.Step(step);
    EXPECT_EQ(driver.combo.Text, c.text) << c.what;
    EXPECT_EQ(driver.combo.SelStart, c.selStart) << c.what;
    EXPECT_EQ(driver.combo.SelLength, c.selLength) << c.what;
    EXPECT_FALSE(driver.combo.DroppedDown) << c.what;
  }
}

TEST(BerthCompletion, TypingClosesTheListAndRefusalsRepaint) {
  Driver driver;
  driver.Step("drop");
  driver.Step("a");
  EXPECT_FALSE(driver.combo.DroppedDown);
  EXPECT_EQ(driver.refreshes, 0);
  driver.Step("x");
  EXPECT_EQ(driver.refreshes, 1);
  driver.Step("drop");
  driver.Step("activate");
  EXPECT_FALSE(driver.combo.DroppedDown);
}

TEST(BerthCompletion, EnterAndEscapeNeverReachTheComboBox) {
  BerthCombo combo;
  BerthCompletion completion(combo);
  for (const auto& [in, out] : {std::pair{kCharEnter, '\0'}, {kCharEscape, '\0'}, {'a', 'a'}, {'\b', '\b'}}) {
    char key = in;
    completion.cbBerthKeyPress(key);
    EXPECT_EQ(key, out) << int(in);
  }
}

TEST(BerthCompletion, ListIsSortedWithoutCaseKeepingEqualItemsInOrder) {
  EXPECT_EQ(SortedBerthItems({"b01", "A15", "a12", "A12", "_1", "Z9"}),
            (std::vector<std::string>{"a12", "A12", "A15", "b01", "Z9", "_1"}));
}

// Cut to the field, "1M08" would be offered as "1M0" and answer with a code never offered.
TEST(BerthCompletion, AnItemLongerThanTheFieldIsRefusedByName) {
  try {
    SortedBerthItems({"1M0", "1M08"});
    ADD_FAILURE() << "accepted";
  } catch (const EZarnError& e) {
    EXPECT_NE(std::string(e.what()).find("\"1M08\""), std::string::npos) << e.what();
  }
}

}  // namespace
