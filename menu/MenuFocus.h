// The menu's keyboard focus: the program entry that Enter and Space act on, moved by the
// arrows, Tab, Home and End, and by typing the start of a program's code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "framework/KeyEvent.h"

class TMenuRodent;

class MenuFocus {
 public:
  // Told the index in MenuEntries of the newly focused entry, or -1 when none is.
  using Observer = std::function<void(int index)>;
  enum class Outcome {
    Ignored,  // the key means nothing to the menu
    Moved,    // the focus moved, or is to be shown for the first time
    Choose,   // act on the focused entry as a press on it does
  };

  // What the key does; nowMs is a monotonic time in milliseconds, for the type-ahead.
  // A key with Control, Alt or Meta held is not the menu's.
  Outcome Key(const zarn::KeyEvent& key, std::int64_t nowMs);

  // The index in MenuEntries of the focused entry; -1 for none.
  int Focused() const { return focused_; }
  TMenuRodent* FocusedEntry() const;
  // Whether a key has been used: until then the focus is not drawn.
  bool Shown() const { return shown_; }
  // Puts the focus on an entry (an index in MenuEntries, of a program entry) and shows it, as
  // for a screen reader that moves it; false, and nothing changes, for any other index.
  bool Focus(int index);
  void SetObserver(Observer observer) { observer_ = std::move(observer); }
  // Back to the start: nothing focused, nothing shown, nothing typed.
  void Reset();

  // Typed characters that still count towards a code: those of the last second.
  static constexpr std::int64_t TypeAheadMs = 1000;

 private:
  int Step(int from, int by, bool wrap) const;
  int InColumn(int from, int by) const;
  int AcrossColumns(int from, int by) const;
  int Typed(char character, std::int64_t nowMs);
  int FirstWithCodeStart(const std::string& start) const;
  void MoveTo(int index);

  int focused_ = -1;
  bool shown_ = false;
  std::string typed_;
  std::int64_t lastTypedMs_ = 0;
  Observer observer_;
};

// The launcher's one focus, over MenuEntries.
MenuFocus& TheMenuFocus();
