#include "LoopSaveCheck.h"

#include <cstdint>

namespace marsh {

namespace {

// The log counts its entries; a shift writes a handful a minute and one for each wrong
// description, far fewer than this.
constexpr std::uint32_t kLineMarkLimit = 1000000;

using Refusal = std::optional<std::string>;

std::string Is(const std::string& field, long long value, const std::string& allowed) {
  return field + " is " + std::to_string(value) + ", where " + allowed;
}

std::string TrainName(const LoopLine& game, int train) {
  return "train " + std::to_string(train + 1) + " (" + game.Train(train).Code + ")";
}

Refusal CheckSystem(const TSystem& system) {
  const int start = ClockMinutes(kStartHour, kStartMinute), end = ClockMinutes(kEndHour, kEndMinute);
  if (system.StartTime() != start) return Is("The shift's start (FStartTime)", system.StartTime(), "a shift starts at 06:00 (1800)");
  if (system.EndTime() != end) return Is("The shift's end (FEndTime)", system.EndTime(), "a shift ends at 07:30 (1890)");
  if (system.Clock() < start || system.Clock() > end)
    return Is("The clock (FClock)", system.Clock(), "it runs from 06:00 (1800) to 07:30 (1890)");
  if (system.Tick() < 1 || system.Tick() > kTicksPerMinute)
    return Is("The clock's tick count (Tick)", system.Tick(), "it counts from " + std::to_string(kTicksPerMinute) + " down to 1");
  if (system.LineMark() < 1 || system.LineMark() > kLineMarkLimit)
    return Is("The log's count (FLineMark)", system.LineMark(), "a shift's log holds 1 to " + std::to_string(kLineMarkLimit) + " entries");
  const bool firstVersion = system.StateValueA() == 100 && system.StateValueAInitial() == 100;
  if (firstVersion) return std::nullopt;
  if (system.StateValueA() < kFirstTimetable || system.StateValueA() > kLastTimetable)
    return Is("The timetable's number (FStateValueA)", system.StateValueA(), "timetables are numbered 1 to 9999");
  if (system.StateValueAInitial() < 0 || system.StateValueAInitial() >= kDifficultyCount)
    return Is("The difficulty (FStateValueAInitial)", system.StateValueAInitial(), "it is 0 (easy) or 1 (hard)");
  if (system.StateValueB() < 0 || system.StateValueB() >= kPaceCount)
    return Is("The pace (FStateValueB)", system.StateValueB(), "it is 0 (slow), 1 (normal) or 2 (fast)");
  return std::nullopt;
}

// Each train's booking, state, flags and run agree with the timetable and the clock.
Refusal CheckTrain(const LoopLine& game, int t) {
  const TTrTime& time = game.State().Times[t];
  const TDistance& run = game.State().Runs[t];
  const std::string name = TrainName(game, t);
  const int booked = ClockMinutes(game.Train(t).Hour, game.Train(t).Minute);
  const int clock = game.Clock();
  if (time.TimeValue() != static_cast<std::uint32_t>(booked))
    return Is("The booked time of " + name, time.TimeValue(), "the timetable books it at " + ClockText(booked) + " (" + std::to_string(booked) + ")");
  const int flag = time.TimeFlag();
  if ((flag & 0x0F) > static_cast<int>(TrainState::Arrived) || (flag & 0x80))
    return Is("The state flag of " + name, flag, "no train has such a state");
  const TrainState state = game.StateOf(t);
  const bool due = state == TrainState::Due, offered = state == TrainState::Offered;
  if (due != (clock < booked - kOfferMinutes))
    return "The state of " + name + " is " + (due ? "due" : "offered or later") + " at " + ClockText(clock) +
           ", where it is offered at " + ClockText(booked - kOfferMinutes);
  if (due ? game.Described(t) : !offered && !game.Described(t))
    return "The description of " + name + " is " + (due ? "set for a train not yet offered" : "missing for a train on its way");
  const bool routed = state == TrainState::FirstSection && game.SignalCleared(t);
  if (game.SignalCleared(t) && !routed)
    return "The cleared signal of " + name + " is set, where only a train running up to the loop has one";
  if (game.RoadOf(t) == kLoopRoad && (due || offered || (state == TrainState::FirstSection && !routed)))
    return "The loop road of " + name + " is set, where it has no road at the loop yet";
  const bool left = !due && !offered, arrived = state == TrainState::Arrived;
  const std::uint32_t leftAt = run.DistValue2(), arrivedAt = run.DistValue3();
  if (left ? (leftAt < static_cast<std::uint32_t>(booked) || leftAt > static_cast<std::uint32_t>(clock)) : leftAt != 0)
    return Is("The departure minute of " + name, leftAt, left ? "it left between its booked time and now" : "it has not left");
  if (arrived ? (arrivedAt < leftAt + 2 * kSectionMinutes || arrivedAt > static_cast<std::uint32_t>(clock)) : arrivedAt != 0)
    return Is("The arrival minute of " + name, arrivedAt, arrived ? "it arrived at least 10 minutes after it left, and not after now" : "it has not arrived");
  if (run.DistValue1() > (left ? 2u * kSectionChains : 0u))
    return Is("The chains run by " + name, run.DistValue1(), left ? "a train runs 320 chains" : "it has not left");
  return std::nullopt;
}

// One train at most in each section and on each road at the loop, sections counting down
// while they hold a train, and points locked exactly by a signal cleared over them.
Refusal CheckLine(const LoopLine& game) {
  const char* sectionNames[] = {"the west section", "the east section"};
  for (int s : {kWestSection, kEastSection}) {
    const TTSect& section = game.State().Sections[s];
    int trains = 0, holder = -1;
    for (int t = 0; t < kTrainCount; ++t)
      if (game.SectionOf(t) == static_cast<Section>(s)) ++trains, holder = t;
    if (trains > 1) return "Two trains are in " + std::string(sectionNames[s]) + ", where the single line takes one";
    const int least = trains ? 1 : 0;
    if (section.Tick() < least || section.Tick() > kSectionTicks)
      return Is(std::string("The count of ") + sectionNames[s] + " (Tick)", section.Tick(),
                trains ? "a train in it has 1 to 40 ticks to run" : "an empty section counts 0 to 40");
    if (section.Paused() && (holder < 0 || game.StateOf(holder) != TrainState::FirstSection))
      return std::string("The stop in ") + sectionNames[s] + " (Paused) is set, where no train stands at a signal there";
  }
  for (Road road : {kMainRoad, kLoopRoad}) {
    int trains = 0;
    for (int t = 0; t < kTrainCount; ++t) {
      const TrainState state = game.StateOf(t);
      trains += (state == TrainState::AtLoop || (state == TrainState::FirstSection && game.SignalCleared(t))) &&
                game.RoadOf(t) == road;
    }
    if (trains > 1)
      return std::string("Two trains hold the ") + (road == kLoopRoad ? "loop" : "main road") + " at Marsh Loop, where it takes one";
  }
  const char* pointsNames[] = {"the west points", "the east points"};
  for (PointsEnd end : {kWestPoints, kEastPoints}) {
    const TLocoHold& points = game.State().Points[end];
    const std::string name = pointsNames[end];
    if (points.Tick() < 0 || points.Tick() > kPointsTicks) return Is("The count of " + name + " (Tick)", points.Tick(), "points move in 0 to 3 ticks");
    if (points.HoldValue(0) != kMainRoad && points.HoldValue(0) != kLoopRoad)
      return Is("The lie of " + name + " (hold value 0)", points.HoldValue(0), "it is 0 (main road) or 1 (loop)");
    if (points.HoldValue(1) != 0 || points.HoldFlag(1) != 0)
      return "The second hold of " + name + " is set, where the game never uses it";
    bool signalOver = false;
    for (int t = 0; t < kTrainCount; ++t)
      signalOver |= game.StateOf(t) == TrainState::FirstSection && game.SignalCleared(t) && EntryPointsOf(game.Train(t).Dir) == end;
    if (points.HoldFlag(0) != (signalOver ? 1 : 0))
      return Is("The lock of " + name + " (hold flag 0)", points.HoldFlag(0), signalOver ? "a cleared signal locks them (1)" : "no cleared signal reads over them (0)");
  }
  return std::nullopt;
}

Refusal CheckScore(const LoopLine& game) {
  const TSystem& system = game.System();
  const int earned = game.ArrivalPoints(), score = game.Score();
  const long long lost = static_cast<long long>(earned) - score;
  if (lost < 0 || lost % kWrongDescriptionPenalty != 0 || lost / kWrongDescriptionPenalty > system.LineMark())
    return Is("The score (FStateValueC)", score, "the trains through earned " + std::to_string(earned) +
                                                  ", less 3 for each wrong description");
  const bool over = game.ArrivedCount() == kTrainCount || game.Clock() >= system.EndTime();
  if (system.StateFlag() != over)
    return std::string("The shift's end (FStateFlag) is ") + (system.StateFlag() ? "set" : "not set") + " at " +
           ClockText(game.Clock()) + " with " + std::to_string(game.ArrivedCount()) + " trains through, where a shift ends at 07:30 or when every train is through";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckLoadedGame(LoopLine& game) {
  if (auto refusal = CheckSystem(game.System())) return refusal;
  game.Adopt();
  if (auto refusal = CheckLine(game)) return refusal;
  for (int t = 0; t < kTrainCount; ++t)
    if (auto refusal = CheckTrain(game, t)) return refusal;
  return CheckScore(game);
}

}  // namespace marsh
