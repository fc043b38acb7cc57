// The berth input's completion: what each key, each edit and the dialog's activation do
// to its combo box. The dialog runs these handlers on a model of the combo box and shows
// the model's state after each of them.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zarn {

// The combo box as the completion sees it.
struct BerthCombo {
  std::string Text;  // the edit field
  int SelStart = 0;  // the caret: the number of characters before it
  int SelLength = 0; // the selected characters from SelStart on
  std::vector<std::string> Items;  // the list, in its sorted order
  bool DroppedDown = false;
};

struct ShiftState {
  bool Shift = false;
  bool Alt = false;
  bool Ctrl = false;
};

// The virtual key codes the key-down handler tells apart.
constexpr int kVkBack = 8;
constexpr int kVkDelete = 46;
constexpr char kCharEnter = 13;
constexpr char kCharEscape = 27;

class BerthCompletion {
 public:
  // refresh repaints the form at once; it is called after a refused character.
  explicit BerthCompletion(BerthCombo& combo, std::function<void()> refresh = {});

  // Each time the dialog opens: a preset text is completed as if only its first
  // character had been typed.
  void FormActivate();
  // After each edit by the user and after a choice from the list.
  void cbBerthChange();
  // Before the combo box handles the key.
  void cbBerthKeyDown(int key, ShiftState shift);
  // Before the combo box handles the character; a character set to 0 is dropped.
  void cbBerthKeyPress(char& key);

 private:
  int FindCompletion() const;
  void ShowCompletion(int index, int kept);
  void DeleteCharAt(int position);
  void SetText(std::string text);

  BerthCombo& combo_;
  std::function<void()> refresh_;
  bool FBackspace = false;  // the last key in the combo box was a plain Backspace
};

// The list in the combo box's sorted order: letters compared without case, equal items
// kept in the order given. An item longer than the field raises EZarnError naming it.
std::vector<std::string> SortedBerthItems(std::vector<std::string> items);

}  // namespace zarn
