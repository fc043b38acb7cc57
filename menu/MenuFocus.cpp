#include "menu/MenuFocus.h"

#include <cctype>
#include <cstdlib>
#include <vector>

#include "menu/MenuData.h"

using namespace zarn;

using zarn::KeyCode;

namespace {

// The program entries of the menu, in catalogue order (the reading order: down each column,
// the columns left to right), as indices in MenuEntries.
std::vector<int> ProgramEntries() {
  std::vector<int> found;
  if (!MenuEntries) return found;
  for (std::size_t i = 0; i < MenuEntries->Count(); ++i) {
    const TMenuRodent* entry = MenuEntries->Items(i);
    if (entry && entry->GetAction() > 0 && entry->InGroup(MenuModeMenu)) found.push_back(static_cast<int>(i));
  }
  return found;
}

TCell Origin(int index) { return MenuEntries->Items(static_cast<std::size_t>(index))->GetOrigin(); }

// The character a key types towards a program's code, or 0.
char CodeCharacter(const zarn::KeyEvent& key) {
  const auto code = static_cast<unsigned>(key.Code);
  if ((key.Code >= KeyCode::A && key.Code <= KeyCode::Z) || (key.Code >= KeyCode::Digit0 && key.Code <= KeyCode::Digit9))
    return static_cast<char>(code);
  if (key.Code >= KeyCode::Keypad0 && key.Code <= KeyCode::Keypad9)
    return static_cast<char>('0' + (code - static_cast<unsigned>(KeyCode::Keypad0)));
  return 0;
}

bool StartsWithBlind(const std::string& text, const std::string& start) {
  if (start.size() > text.size()) return false;
  for (std::size_t i = 0; i < start.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(start[i])))
      return false;
  return true;
}

}  // namespace

MenuFocus& TheMenuFocus() {
  static MenuFocus focus;
  return focus;
}

TMenuRodent* MenuFocus::FocusedEntry() const {
  if (focused_ < 0 || !MenuEntries || static_cast<std::size_t>(focused_) >= MenuEntries->Count()) return nullptr;
  return MenuEntries->Items(static_cast<std::size_t>(focused_));
}

void MenuFocus::MoveTo(int index) {
  if (index == focused_) return;
  focused_ = index;
  if (observer_) observer_(focused_);
}

bool MenuFocus::Focus(int index) {
  for (const int entry : ProgramEntries())
    if (entry == index) {
      shown_ = true;
      MoveTo(index);
      return true;
    }
  return false;
}

void MenuFocus::Reset() {
  shown_ = false;
  typed_.clear();
  MoveTo(-1);
}

// The entry `by` places on in reading order; with nothing focused, the first (forward) or the
// last (backward). Without wrap the ends hold.
int MenuFocus::Step(int from, int by, bool wrap) const {
  const std::vector<int> entries = ProgramEntries();
  if (entries.empty()) return -1;
  const int count = static_cast<int>(entries.size());
  int at = -1;
  for (int i = 0; i < count; ++i)
    if (entries[static_cast<std::size_t>(i)] == from) at = i;
  if (at < 0) return entries[by > 0 ? 0 : entries.size() - 1];
  int next = at + by;
  if (wrap) next = (next % count + count) % count;
  else if (next < 0 || next >= count) return from;
  return entries[static_cast<std::size_t>(next)];
}

// Up and down stay in the entry's column.
int MenuFocus::InColumn(int from, int by) const {
  const int next = Step(from, by, false);
  if (from < 0 || next < 0) return next;
  return Origin(next).Column == Origin(from).Column ? next : from;
}

// Left and right go to the entry of the next column over that lies nearest in rows (the upper
// one of two as near); a column with no program entries is passed over.
int MenuFocus::AcrossColumns(int from, int by) const {
  if (from < 0) return Step(from, by, false);
  const TCell here = Origin(from);
  int best = -1;
  int bestColumn = 0;
  int bestDistance = 0;
  for (const int entry : ProgramEntries()) {
    const TCell there = Origin(entry);
    if ((there.Column - here.Column) * by <= 0) continue;
    const int distance = std::abs(there.Row - here.Row);
    const bool nearerColumn = best < 0 || (there.Column - bestColumn) * by < 0;
    const bool sameColumn = best >= 0 && there.Column == bestColumn;
    if (nearerColumn || (sameColumn && distance < bestDistance)) {
      best = entry;
      bestColumn = there.Column;
      bestDistance = distance;
    }
  }
  return best < 0 ? from : best;
}

int MenuFocus::FirstWithCodeStart(const std::string& start) const {
  for (const int entry : ProgramEntries())
    if (StartsWithBlind(MenuEntries->Items(static_cast<std::size_t>(entry))->FCode, start)) return entry;
  return -1;
}

// Type-ahead: what was typed in the last second picks the first code that begins with it; a
// character that fits no code with what came before starts a new search on its own.
int MenuFocus::Typed(char character, std::int64_t nowMs) {
  if (typed_.empty() || nowMs - lastTypedMs_ > TypeAheadMs) typed_.clear();
  lastTypedMs_ = nowMs;
  typed_ += character;
  int found = FirstWithCodeStart(typed_);
  if (found < 0 && typed_.size() > 1) {
    typed_ = std::string(1, character);
    found = FirstWithCodeStart(typed_);
  }
  return found < 0 ? focused_ : found;
}

MenuFocus::Outcome MenuFocus::Key(const zarn::KeyEvent& key, std::int64_t nowMs) {
  using zarn::KeyModifier::Alt;
  using zarn::KeyModifier::Control;
  using zarn::KeyModifier::Meta;
  if ((key.Modifiers & (Control | Alt | Meta)) != 0 || zarn::IsModifierKey(key.Code)) return Outcome::Ignored;
  const int before = focused_;
  const bool wasShown = shown_;
  int next = focused_;
  switch (key.Code) {
    case KeyCode::Up: next = InColumn(focused_, -1); break;
    case KeyCode::Down: next = InColumn(focused_, 1); break;
    case KeyCode::Left: next = AcrossColumns(focused_, -1); break;
    case KeyCode::Right: next = AcrossColumns(focused_, 1); break;
    case KeyCode::Tab: next = Step(focused_, key.Shift() ? -1 : 1, true); break;
    case KeyCode::Home: next = Step(-1, 1, false); break;
    case KeyCode::End: next = Step(-1, -1, false); break;
    case KeyCode::Enter:
    case KeyCode::KeypadEnter:
    case KeyCode::Space:
      shown_ = true;
      if (focused_ >= 0) return Outcome::Choose;
      next = Step(-1, 1, false);
      break;
    default: {
      const char character = CodeCharacter(key);
      if (character == 0) return Outcome::Ignored;
      next = Typed(character, nowMs);
      break;
    }
  }
  shown_ = true;
  MoveTo(next);
  return focused_ != before || !wasShown ? Outcome::Moved : Outcome::Ignored;
}
