#include "dialogs/BerthCompletion.h"

#include <algorithm>

#include "framework/TextCase.h"
#include "dialogs/UserInput.h"
#include "framework/Exceptions.h"

namespace zarn {

BerthCompletion::BerthCompletion(BerthCombo& combo, std::function<void()> refresh)
    : combo_(combo), refresh_(std::move(refresh)) {}

void BerthCompletion::FormActivate() {
  FBackspace = false;
  // The combo box is always an edit field with a sorted list; only the list is closed here.
  combo_.DroppedDown = false;
  if (combo_.Text.empty()) return;
  combo_.SelStart = 1;
  combo_.SelLength = 0;
  cbBerthChange();
}

void BerthCompletion::cbBerthChange() {
  int k = combo_.SelStart;
  if (FBackspace && k > 0) {
    // The completed tail went with the key; the character typed before it goes now.
    DeleteCharAt(k);
    --k;
  }
  if (!combo_.Text.empty()) {
    int i = FindCompletion();
    if (i != -1) {
      ShowCompletion(i, k);
    } else {
      DeleteCharAt(k);  // the character that left no match
      i = FindCompletion();
      if (i == -1) SetText({});
      else ShowCompletion(i, k - 1);
      if (refresh_) refresh_();
    }
  }
  combo_.DroppedDown = false;
}

void BerthCompletion::cbBerthKeyDown(int key, ShiftState shift) {
  FBackspace = false;
  if (shift.Ctrl || shift.Alt) return;
  if (key == kVkBack) FBackspace = true;
  if (key == kVkDelete) SetText({});
}

// Enter and Escape belong to the dialog's OK and Cancel buttons, not to the combo box.
void BerthCompletion::cbBerthKeyPress(char& key) {
  if (key == kCharEnter || key == kCharEscape) key = 0;
}

int BerthCompletion::FindCompletion() const {
  const std::string& text = combo_.Text;
  if (text.empty()) return -1;
  const auto match = std::find_if(combo_.Items.begin(), combo_.Items.end(), [&](const std::string& item) {
    return CompareText(item.substr(0, text.size()), text) == 0;
  });
  return match == combo_.Items.end() ? -1 : static_cast<int>(match - combo_.Items.begin());
}

void BerthCompletion::ShowCompletion(int index, int kept) {
  SetText(combo_.Items[static_cast<std::size_t>(index)]);
  const int length = static_cast<int>(combo_.Text.size());
  kept = std::clamp(kept, 0, length);
  combo_.SelStart = kept;
  combo_.SelLength = length - kept;
}

void BerthCompletion::DeleteCharAt(int position) {
  if (position < 1 || position > static_cast<int>(combo_.Text.size())) return;
  std::string text = combo_.Text;
  text.erase(static_cast<std::size_t>(position - 1), 1);
  SetText(text);
}

// As in an edit field, new text leaves the caret at its start with nothing selected.
void BerthCompletion::SetText(std::string text) {
  combo_.Text = std::move(text);
  combo_.SelStart = 0;
  combo_.SelLength = 0;
}

std::vector<std::string> SortedBerthItems(std::vector<std::string> items) {
  // An item cut to the field would collide with others and answer with a code never offered.
  for (const std::string& item : items)
    if (item.size() > static_cast<std::size_t>(TBerthInput::CodeLength))
      throw EZarnError("The berth input cannot offer \"" + item + "\": its field holds " +
                       std::to_string(TBerthInput::CodeLength) + " characters.");
  std::stable_sort(items.begin(), items.end(),
                   [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
  return items;
}

}  // namespace zarn
