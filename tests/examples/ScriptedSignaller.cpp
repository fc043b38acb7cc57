#include "ScriptedSignaller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "LoopSaveCheck.h"

using namespace zarn;

using namespace marsh;

int ScriptedSignaller::ReactionTicks(int milliseconds, Pace pace) {
  const int tick = PaceDelayStep(pace) * 100 + 150;
  return (milliseconds + tick - 1) / tick;
}

int ScriptedSignaller::PlayShift(int tickLimit, bool checkRules) {
  int refused = 0;
  for (int tick = 0; tick < tickLimit && !game_.Over(); ++tick) {
    refused += Act(tick);
    game_.Tick();
    // Whatever the moves, the game keeps its own rules: what a save is checked against.
    if (!checkRules) continue;
    if (const auto broken = CheckRules(game_)) {
      ADD_FAILURE() << ClockText(game_.Clock()) << ": " << *broken;
      break;
    }
  }
  return refused;
}

int ScriptedSignaller::Act(int tick) {
  int refused = 0;
  // A move comes due, is made, and the next is seen at once: with no reaction time, every
  // move of the moment is made before the tick.
  for (;;) {
    if (pending_ && tick >= due_) {
      refused += !Make(*pending_);
      pending_.reset();
    }
    if (!pending_) {
      pending_ = NextMove();
      due_ = tick + reaction_;
    }
    if (!pending_ || tick < due_) break;
  }
  return refused;
}

bool ScriptedSignaller::Make(const Move& move) {
  switch (move.kind) {
    case Move::Describe: return game_.Describe(move.train, game_.Train(move.train).Code).Done;
    case Move::Signal: return game_.ClearSignal(move.signal).Done;
    case Move::Points: return game_.SwitchPoints(move.points).Done;
  }
  return false;
}

bool ScriptedSignaller::RoadTaken(Road road) const {
  for (int t = 0; t < kTrainCount; ++t) {
    const TrainState state = game_.StateOf(t);
    const bool routed = state == TrainState::FirstSection && game_.SignalCleared(t);
    if ((state == TrainState::AtLoop || routed) && game_.RoadOf(t) == road) return true;
  }
  return false;
}

// Trains leaving the loop free it; trains running up to it must not stop; then the trains
// offered, described first and sent when their time comes.
std::optional<ScriptedSignaller::Move> ScriptedSignaller::NextMove() const {
  for (int t : LoopOrder())
    if (game_.StateOf(t) == TrainState::AtLoop && !ToBeHeld(t))
      if (auto move = LeaveLoop(t)) return move;
  for (int t = 0; t < kTrainCount; ++t)
    if (game_.StateOf(t) == TrainState::FirstSection && !game_.SignalCleared(t))
      if (auto move = EnterLoop(t)) return move;
  if (style_ == ReadsTheTimetable)
    if (auto move = SetTheWayOut()) return move;
  for (Signal starter : {Signal::WestbyStarter, Signal::EastholmStarter}) {
    const auto t = game_.TrainFor(starter);
    if (t && !game_.Described(*t)) return Move{Move::Describe, *t, starter, kWestPoints};
  }
  for (Signal starter : {Signal::WestbyStarter, Signal::EastholmStarter})
    if (const auto t = game_.TrainFor(starter))
      if (auto move = Send(*t)) return move;
  return std::nullopt;
}

// The hasty signaller takes the trains at the loop in the timetable's order; the other the one
// booked to arrive first first, so that the train with the least time to spare goes first.
std::vector<int> ScriptedSignaller::LoopOrder() const {
  std::vector<int> order;
  for (int t = 0; t < kTrainCount; ++t) order.push_back(t);
  if (style_ == ReadsTheTimetable)
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) { return game_.BookedArrival(a) < game_.BookedArrival(b); });
  return order;
}

// While a routed train runs up to the loop, the points it will leave by are set for its road,
// unless a train at the loop or running into it needs them as they lie.
std::optional<ScriptedSignaller::Move> ScriptedSignaller::SetTheWayOut() const {
  for (int t = 0; t < kTrainCount; ++t) {
    if (game_.StateOf(t) != TrainState::FirstSection || !game_.SignalCleared(t)) continue;
    const PointsEnd points = ExitPointsOf(game_.Train(t).Dir);
    if (game_.PointsLocked(points) || game_.PointsMoving(points) || game_.PointsRoad(points) == game_.RoadOf(t)) continue;
    bool needed = false;
    for (int other = 0; other < kTrainCount; ++other)
      needed |= game_.StateOf(other) == TrainState::AtLoop && ExitPointsOf(game_.Train(other).Dir) == points;
    if (!needed) return Move{Move::Points, t, {}, points};
  }
  return std::nullopt;
}

// A train going the same way, not yet past the loop and booked to arrive first, goes first.
bool ScriptedSignaller::ToBeHeld(int t) const {
  if (style_ == Hasty) return false;
  for (int other = 0; other < kTrainCount; ++other)
    if (other != t && game_.Train(other).Dir == game_.Train(t).Dir && game_.StateOf(other) <= TrainState::AtLoop &&
        game_.BookedArrival(other) < game_.BookedArrival(t))
      return true;
  return false;
}

std::optional<ScriptedSignaller::Move> ScriptedSignaller::LeaveLoop(int t) const {
  const Direction d = game_.Train(t).Dir;
  for (int other = 0; other < kTrainCount; ++other)
    if (game_.SectionOf(other) == SecondSectionOf(d)) return std::nullopt;
  const PointsEnd points = ExitPointsOf(d);
  const Road road = game_.RoadOf(t);
  if (game_.PointsMoving(points)) return std::nullopt;
  if (game_.PointsRoad(points) != road)
    return game_.PointsLocked(points) ? std::nullopt : std::optional<Move>(Move{Move::Points, t, {}, points});
  const bool up = d == Direction::Up;
  const Signal starter = road == kMainRoad ? (up ? Signal::LoopStarterUpMain : Signal::LoopStarterDownMain)
                                           : (up ? Signal::LoopStarterUpLoop : Signal::LoopStarterDownLoop);
  return Move{Move::Signal, t, starter, points};
}

std::optional<ScriptedSignaller::Move> ScriptedSignaller::EnterLoop(int t) const {
  const Road road = !RoadTaken(kMainRoad) ? kMainRoad : kLoopRoad;
  if (RoadTaken(road)) return std::nullopt;
  const Direction d = game_.Train(t).Dir;
  const PointsEnd points = EntryPointsOf(d);
  if (game_.PointsMoving(points)) return std::nullopt;
  if (game_.PointsRoad(points) != road)
    return game_.PointsLocked(points) ? std::nullopt : std::optional<Move>(Move{Move::Points, t, {}, points});
  return Move{Move::Signal, t, d == Direction::Up ? Signal::LoopHomeUp : Signal::LoopHomeDown, points};
}

// Sent at its booked time into an empty section, and only while the loop has a road for it.
std::optional<ScriptedSignaller::Move> ScriptedSignaller::Send(int t) const {
  if (game_.Clock() < static_cast<int>(game_.State().Times[t].TimeValue())) return std::nullopt;
  const Direction d = game_.Train(t).Dir;
  int bound = 0;
  for (int other = 0; other < kTrainCount; ++other) {
    const TrainState state = game_.StateOf(other);
    bound += state == TrainState::AtLoop || state == TrainState::FirstSection;
    if (game_.SectionOf(other) == FirstSectionOf(d)) return std::nullopt;
  }
  if (bound >= 2) return std::nullopt;
  return Move{Move::Signal, t, d == Direction::Up ? Signal::WestbyStarter : Signal::EastholmStarter, kWestPoints};
}
