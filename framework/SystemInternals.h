// The framework's own reach into the system object's fields, which the published surface
// keeps private: the loader's long delay, the host's timer, and what the tree's tests look at.
// Not installed with the kit.
#pragma once

#include "framework/System.h"

namespace zarn {

class SystemInternals {
 public:
  static int& LongDelayTicks(TSystem& s) { return s.FLongDelayTicks; }
  static int LongDelayTicks(const TSystem& s) { return s.FLongDelayTicks; }
  static GameTimerControl*& GameTimer(TSystem& s) { return s.FGameTimer; }
  static GameTimerControl*& MessageTimer(TSystem& s) { return s.FMessageTimer; }
  static std::vector<std::string>& SavedLines(TSystem& s) { return s.FSavedLines; }
  static TToneGen* ToneGen(TSystem& s) { return s.FToneGen.get(); }
  static std::uint8_t ClickButton(const TSystem& s) { return s.FClickButton; }
  static TPoint ClickPoint(const TSystem& s) { return s.FClickPoint; }
  static int CellHeight(const TSystem& s) { return s.FCellHeight; }
  static std::function<void(const std::string&)>& OffGridObserver(TSystem& s) { return s.FOffGrid; }
  // Status line 0..3's colours: kind 0 foreground, 1 background; column index from 0.
  static TColour StatusColour(const TSystem& s, int line, int kind, int index) {
    return s.FStatusColours.at(line).at(kind).at(index);
  }
};

}  // namespace zarn
