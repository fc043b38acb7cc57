// Marsh Loop's cell screen: the track diagram with its trains, signals and points, the
// buttons, the board of booked trains and the status lines; and what a pressed cell means.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "LoopLine.h"
#include "framework/Types.h"

namespace marsh {
using namespace zarn;

enum class Button { Pause, Save, Load, Register, Log, Pace, Sound, Help, NewShift, Quit };
inline constexpr int kButtonCount = 10;
// The key of each button, shown under it and on the help screen; Space pauses too.
char ButtonKey(Button button);
std::optional<Button> ButtonOfKey(char key);

// A thing on the screen the player can press.
struct Control {
  enum Kind { SignalLever, PointsLever, Platform, Key } kind;
  int index;  // the Signal, the PointsEnd, the Direction or the Button
};

// What the screen shows beside the line itself.
struct ScreenState {
  bool paused = false;
  bool help = false;  // the help screen stands over the line
  bool starting = false;  // the start screen: the shift waits for a key or a press
  std::string hint;  // the last status line
};

// The cell a signal, points or platform is drawn on (and answers at).
TCell SignalCell(Signal signal);
TCell PointsCell(PointsEnd end);
TCell PlatformCell(Direction d);
// A platform answers over the widest train drawn there: a goods train, =U12> or <D21=.
inline constexpr int kPlatformWidth = 5;
TCell ButtonCell(Button button);
// The board's heading; a row for each train follows it.
TCell BoardCell();
std::string ButtonCaption(Button button, const ScreenState& screen);

// The help screen's lines: the rules, the colours and the keys.
std::vector<std::string> HelpLines();
// The start screen's lines above the board: what the game is, how to begin, the keys.
std::vector<std::string> StartLines(const LoopLine& game);

// Draws the whole screen through TheSystem: the line, or the help or start screen over it.
void DrawScreen(const LoopLine& game, const ScreenState& screen);
// The control at a cell, if any.
std::optional<Control> ControlAt(TCell cell);

}  // namespace marsh
