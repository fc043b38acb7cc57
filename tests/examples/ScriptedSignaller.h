// A signaller played by a script: each time it is free, it looks at the line, picks the most
// pressing move a sensible player would make, and makes it a reaction time later, one move at
// a time. It keeps a road at the loop for every train it sends, so it never locks the line.
// The hasty one sends trains on from the loop as soon as the line ahead is free; the one that
// reads the timetable holds a train there while one booked to arrive before it comes up
// behind, as a goods train to be overtaken.
#pragma once

#include <optional>
#include <vector>

#include "LoopLine.h"

class ScriptedSignaller {
 public:
  // reactionTicks: the ticks between seeing what to do and doing it.
  enum Style { Hasty, ReadsTheTimetable };
  ScriptedSignaller(marsh::LoopLine& game, int reactionTicks, Style style = Hasty)
      : game_(game), reaction_(reactionTicks), style_(style) {}

  // The ticks a reaction of so many milliseconds takes at the pace, rounded up.
  static int ReactionTicks(int milliseconds, marsh::Pace pace);

  // Plays until the shift is over (or the limit of ticks); the moves refused on the way. The
  // game's rules are checked after every tick unless told otherwise.
  int PlayShift(int tickLimit = 120 * marsh::kTicksPerMinute, bool checkRules = true);

  // What the signaller does before the game's tick number tick, for a game ticked by someone
  // else (the host); the moves refused.
  int Act(int tick);

 private:
  struct Move {
    enum Kind { Describe, Signal, Points } kind;
    int train;  // Describe
    marsh::Signal signal;
    marsh::PointsEnd points;
  };

  std::optional<Move> NextMove() const;
  std::optional<Move> LeaveLoop(int train) const;
  std::optional<Move> EnterLoop(int train) const;
  std::optional<Move> Send(int train) const;
  bool RoadTaken(marsh::Road road) const;
  bool ToBeHeld(int train) const;
  std::vector<int> LoopOrder() const;
  std::optional<Move> SetTheWayOut() const;
  bool Make(const Move& move);

  marsh::LoopLine& game_;
  int reaction_;
  Style style_;
  std::optional<Move> pending_;
  int due_ = 0;
};
