/*
 * Decides whether a game just loaded is one a shift could have reached, and words the reason when
 * it is not. The system object is tested first, and only then is the timetable built, because the
 * later checks hold every train against it. The line, the trains and the score follow in that
 * order, each leaning on what was settled before. The first failure ends the check with a text,
 * while nullopt means accepted. The game is altered on the way, so the caller must restore it
 * after a refusal.
 */
#include "LoopSaveCheck.h"

#include <cstdint>

namespace marsh {
using namespace zarn;

namespace {

// The log counts its entries; a shift writes a handful a minute and one for each wrong
// description, far fewer than this.
constexpr std::uint32_t kLineMarkLimit = 1000000;
// Wrong descriptions and refused moves a player can make in one tick, with room to spare.
constexpr long long kPenaltiesPerTick = 10;

using Refusal = std::optional<std::string>;

std::string Is(const std::string& field, long long value, const std::string& allowed) {
  // Leaves off the full stop, since CheckLoadedGame and the loading code put their own words after
  // the reason.
  return field + " is " + std::to_string(value) + ", where " + allowed;
}

std::string TrainName(const LoopLine& game, int train) {
  // Trains are indexed from 0 but named from 1, so index 0 reads as train 1.
  return "train " + std::to_string(train + 1) + " (" + game.Train(train).Code + ")";
}

Refusal CheckSystem(const TSystem& system) {
  const int start = ClockMinutes(kStartHour, kStartMinute), end = ClockMinutes(kEndHour, kEndMinute);
  if (system.StartTime() != start) return Is("The shift's start (FStartTime)", system.StartTime(), "a shift starts at 06:00 (1800)");
  if (system.EndTime() != end) return Is("The shift's end (FEndTime)", system.EndTime(), "a shift ends at 07:30 (1890)");
  // The closing minute itself is allowed, since a shift that runs its full time stops there.
  if (system.Clock() < start || system.Clock() > end)
    return Is("The clock (FClock)", system.Clock(), "it runs from 06:00 (1800) to 07:30 (1890)");
  // TicksGone and CheckRun subtract this count from a minute's ticks, so a value outside the range
  // would distort the time limits they work out.
  if (system.Tick() < 1 || system.Tick() > kTicksPerMinute)
    return Is("The clock's tick count (Tick)", system.Tick(), "it counts from " + std::to_string(kTicksPerMinute) + " down to 1");
  // It is at least 1 because NewGame writes the opening entry.
  if (system.LineMark() < 1 || system.LineMark() > kLineMarkLimit)
    return Is("The log's count (FLineMark)", system.LineMark(), "a shift's log holds 1 to " + std::to_string(kLineMarkLimit) + " entries");
  // This number and the difficulty must be settled before Adopt builds a timetable from them, for
  // Adopt takes any code but 11 as easy.
  if (system.StateValueA() < kFirstTimetable || system.StateValueA() > kLastTimetable)
    return Is("The timetable's number (FStateValueA)", system.StateValueA(), "timetables are numbered 1 to 9999");
  if (system.StateValueAInitial() != LevelCode(Difficulty::Easy) && system.StateValueAInitial() != LevelCode(Difficulty::Hard))
    return Is("The difficulty (FStateValueAInitial)", system.StateValueAInitial(), "it is 10 (easy) or 11 (hard)");
  // CurrentPace would read a bad pace as normal without a word, so the stored value itself is
  // tested.
  if (system.StateValueB() < 0 || system.StateValueB() >= kPaceCount)
    return Is("The pace (FStateValueB)", system.StateValueB(), "it is 0 (slow), 1 (normal) or 2 (fast)");
  return std::nullopt;
}

// Ticks from the first of the shift to now.
int TicksGone(const LoopLine& game) {
  // The count runs downwards, so a full one means that none of the minute's ticks has gone. At
  // 06:00 with a full count the result is 0; at 06:02 it is two minutes' worth of ticks.
  return (game.Clock() - ClockMinutes(kStartHour, kStartMinute)) * kTicksPerMinute + kTicksPerMinute - game.System().Tick();
}

// The chains a train has run are the ticks its sections have counted, and no more ticks than
// have gone since it left: a train runs a tick's chains each tick, or stands.
Refusal CheckRun(const LoopLine& game, int t) {
  const std::string name = TrainName(game, t);
  const TDistance& run = game.State().Runs[t];
  const auto section = game.SectionOf(t);
  const int chainsPerTick = ChainsPerTickOf(game.Train(t));
  // Ticks already counted off in the present section: a run of 40 with 30 left makes 10. CheckLine
  // has kept the count within the run, so this cannot be negative.
  const int counted = section ? SectionTicksOf(game.Train(t)) - game.State().Sections[*section].Tick() : 0;
  std::uint32_t chains = 0;
  switch (game.StateOf(t)) {
    case TrainState::Due:
    case TrainState::Offered: chains = 0; break;
    case TrainState::FirstSection: chains = counted * chainsPerTick; break;
    case TrainState::AtLoop: chains = kSectionChains; break;
    case TrainState::SecondSection: chains = kSectionChains + counted * chainsPerTick; break;
    case TrainState::Arrived: chains = 2 * kSectionChains; break;
  }
  if (run.DistValue1() != chains)
    return Is("The chains run by " + name, run.DistValue1(), "its place on the line makes them " + std::to_string(chains));
  if (game.StateOf(t) <= TrainState::Offered) return std::nullopt;
  // It left in the minute it records, at one of that minute's ticks.
  const int since = (game.Clock() - static_cast<int>(run.DistValue2())) * kTicksPerMinute + kTicksPerMinute - game.System().Tick();
  // Chains divided by the train's speed give the ticks it has run. Standing at the signal or in
  // the loop makes them fewer than the ticks gone, which is fine; more is impossible.
  if (static_cast<int>(chains / chainsPerTick) > since)
    return "The run of " + name + " is " + std::to_string(chains / chainsPerTick) + " ticks, where only " +
           std::to_string(since) + " have gone since it left at " + ClockText(static_cast<int>(run.DistValue2()));
  return std::nullopt;
}

// Each train's booking, state, flags and run agree with the timetable and the clock.
Refusal CheckTrain(const LoopLine& game, int t) {
  const TTrTime& time = game.State().Times[t];
  const TDistance& run = game.State().Runs[t];
  const std::string name = TrainName(game, t);
  const int booked = ClockMinutes(game.Train(t).Hour, game.Train(t).Minute);
  const int clock = game.Clock();
  // The booked time is saved although the timetable has it too, and BookedArrival reads the saved
  // one, so a different value would shift lateness and points.
  if (time.TimeValue() != static_cast<std::uint32_t>(booked))
    return Is("The booked time of " + name, time.TimeValue(), "the timetable books it at " + ClockText(booked) + " (" + std::to_string(booked) + ")");
  const int flag = time.TimeFlag();
  // Tested on the raw byte, because StateOf reads the values 6 to 15 as Arrived. SetTrain never
  // writes the bit 0x80.
  if ((flag & 0x0F) > static_cast<int>(TrainState::Arrived) || (flag & 0x80))
    return Is("The state flag of " + name, flag, "no train has such a state");
  const TrainState state = game.StateOf(t);
  const bool due = state == TrainState::Due, offered = state == TrainState::Offered;
  // Works both ways. With an offer time of 06:15, a train still due is refused from 06:15 on, and
  // any later state is refused at 06:14.
  if (due != (clock < booked - kOfferMinutes))
    return "The state of " + name + " is " + (due ? "due" : "offered or later") + " at " + ClockText(clock) +
           ", where it is offered at " + ClockText(booked - kOfferMinutes);
  // An offered train may be described or not. Before that it cannot be, and Depart lets no train
  // leave without it.
  if (due ? game.Described(t) : !offered && !game.Described(t))
    return "The description of " + name + " is " + (due ? "set for a train not yet offered" : "missing for a train on its way");
  const bool routed = state == TrainState::FirstSection && game.SignalCleared(t);
  // ClearHome is the one move that sets this bit, and it goes off again when the train reaches the
  // loop.
  if (game.SignalCleared(t) && !routed)
    return "The cleared signal of " + name + " is set, where only a train running up to the loop has one";
  // The loop road is first written when the home signal is cleared and is then kept to the end of
  // the run, so a routed train and those in later states may carry it.
  if (game.RoadOf(t) == kLoopRoad && (due || offered || (state == TrainState::FirstSection && !routed)))
    return "The loop road of " + name + " is set, where it has no road at the loop yet";
  const bool left = !due && !offered, arrived = state == TrainState::Arrived;
  const std::uint32_t leftAt = run.DistValue2(), arrivedAt = run.DistValue3();
  // Covers both cases in one test: a train that has left needs a minute from its booked time up to
  // now, as Depart refuses to let it go earlier, and any other must still have 0.
  if (left ? (leftAt < static_cast<std::uint32_t>(booked) || leftAt > static_cast<std::uint32_t>(clock)) : leftAt != 0)
    return Is("The departure minute of " + name, leftAt, left ? "it left between its booked time and now" : "it has not left");
  // Two sections without a stop, each in whole minutes, make the shortest run; waiting can only
  // lengthen it.
  const std::uint32_t running = 2 * static_cast<std::uint32_t>(SectionTicksOf(game.Train(t)) / kTicksPerMinute);
  if (arrived ? (arrivedAt < leftAt + running || arrivedAt > static_cast<std::uint32_t>(clock)) : arrivedAt != 0)
    return Is("The arrival minute of " + name, arrivedAt, arrived ? "it arrived at least " + std::to_string(running) + " minutes after it left, and not after now" : "it has not arrived");
  // Comes last because it subtracts the departure minute from the clock, and that minute has only
  // now been shown not to lie ahead.
  return CheckRun(game, t);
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
    // An occupied section never rests at 0, since the tick that brings it there also moves the
    // train out. An empty one may keep any count in range, because the next train sets its own.
    const int least = trains ? 1 : 0, most = trains ? SectionTicksOf(game.Train(holder)) : kSectionTicks;
    if (section.Tick() < least || section.Tick() > most)
      return Is(std::string("The count of ") + sectionNames[s] + " (Tick)", section.Tick(),
                trains ? "a train in it has 1 to " + std::to_string(most) + " ticks to run" : "an empty section counts 0 to 40");
    // Only a train in its first section has a signal ahead to stop at. The signal may already be
    // cleared, because the stop is lifted on the next tick and not by the move.
    if (section.Paused() && (holder < 0 || game.StateOf(holder) != TrainState::FirstSection))
      return std::string("The stop in ") + sectionNames[s] + " (Paused) is set, where no train stands at a signal there";
    // A train stops at the signal, and passes that place only once it is cleared.
    if (section.Paused() && section.Tick() != kStoppingTicks)
      return Is(std::string("The count of ") + sectionNames[s] + " (Tick)", section.Tick(),
                "a train stands at the signal with " + std::to_string(kStoppingTicks) + " ticks to run");
    // Exactly kStoppingTicks without a stop is allowed: the count has just come down to it, and
    // the next tick makes the train stand.
    if (holder >= 0 && game.StateOf(holder) == TrainState::FirstSection && !game.SignalCleared(holder) &&
        section.Tick() < kStoppingTicks)
      return Is(std::string("The count of ") + sectionNames[s] + " (Tick)", section.Tick(),
                "a train runs past the signal only once it is cleared");
  }
  for (Road road : {kMainRoad, kLoopRoad}) {
    int trains = 0;
    for (int t = 0; t < kTrainCount; ++t) {
      const TrainState state = game.StateOf(t);
      // Uses the rule of RoadTaken, but counts the trains so that a second one shows.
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
    // PointsRoad takes any value but 1 for the main road, so the stored value is tested directly.
    if (points.HoldValue(0) != kMainRoad && points.HoldValue(0) != kLoopRoad)
      return Is("The lie of " + name + " (hold value 0)", points.HoldValue(0), "it is 0 (main road) or 1 (loop)");
    if (points.HoldValue(1) != 0 || points.HoldFlag(1) != 0)
      return "The second hold of " + name + " is set, where the game never uses it";
    // The train whose cleared home signal reads over these points. It must be in the one section
    // that leads to them, which holds a single train as tested above, so there cannot be two.
    std::optional<int> routed;
    for (int t = 0; t < kTrainCount; ++t)
      if (game.StateOf(t) == TrainState::FirstSection && game.SignalCleared(t) && EntryPointsOf(game.Train(t).Dir) == end)
        routed = t;
    // A lock without such a train would hold the points until some later train passed them into
    // the loop, and a route without a lock would let them be switched under it.
    if (points.HoldFlag(0) != (routed ? 1 : 0))
      return Is("The lock of " + name + " (hold flag 0)", points.HoldFlag(0), routed ? "a cleared signal locks them (1)" : "no cleared signal reads over them (0)");
    // A signal is cleared over points that lie still for the road it reads into.
    if (routed && points.Tick() != 0)
      return Is("The count of " + name + " (Tick)", points.Tick(), "points under a cleared signal's route lie still (0)");
    // The road was copied from the lie when the signal was cleared, and locked points cannot be
    // switched, so the two must still agree.
    if (routed && game.PointsRoad(end) != game.RoadOf(*routed))
      return "The lie of " + name + " is for the " + (game.PointsRoad(end) == kLoopRoad ? "loop" : "main road") + ", where the cleared route of " +
             TrainName(game, *routed) + " runs over them into the " + (game.RoadOf(*routed) == kLoopRoad ? "loop" : "main road");
  }
  return std::nullopt;
}

// The log holds an entry for the shift's start, each train offered, each departure from a
// station or the loop, each arrival at the loop or a terminus, each wrong description, each
// refused move and the shift's end: no other. Each penalty wrote an entry, so the entries
// beyond the trains' and the points lost give the wrong descriptions and the refused moves.
Refusal CheckScore(const LoopLine& game) {
  const TSystem& system = game.System();
  // The same condition that EndShiftIfDone tests. A flag set too soon would freeze a running
  // shift, since Tick and the signal and points moves stop at it.
  const bool over = game.ArrivedCount() == kTrainCount || game.Clock() >= system.EndTime();
  if (system.StateFlag() != over)
    return std::string("The shift's end (FStateFlag) is ") + (system.StateFlag() ? "set" : "not set") + " at " +
           ClockText(game.Clock()) + " with " + std::to_string(game.ArrivedCount()) + " trains through, where a shift ends at 07:30 or when every train is through";
  // LoggedEntries adds the closing entry by the flag just tested, so that test has to come first.
  const long long beyond = static_cast<long long>(system.LineMark()) - game.LoggedEntries();
  if (beyond < 0)
    return Is("The log's count (FLineMark)", system.LineMark(), "the shift so far has written at least " +
                                                                  std::to_string(game.LoggedEntries()) + " entries");
  // The added 1 leaves room for moves made before the first tick has gone: at the very start 10
  // penalties are still allowed.
  if (beyond > kPenaltiesPerTick * (TicksGone(game) + 1))
    return Is("The log's count (FLineMark)", system.LineMark(), std::to_string(beyond) + " wrong descriptions and refused moves are more than " +
                                                                  ClockText(game.Clock()) + " leaves time for");
  const int earned = game.ArrivalPoints(), score = game.Score();
  const long long lost = static_cast<long long>(earned) - score;
  if (lost < 0)
    return Is("The score (FStateValueC)", score, "the trains through earned " + std::to_string(earned) + ", less the penalties");
  // Each penalty costs at least one point, so 3 surplus entries with only 2 points lost cannot be.
  if (lost < beyond * kRefusedMovePenalty)
    return Is("The log's count (FLineMark)", system.LineMark(), "the shift so far has written " + std::to_string(game.LoggedEntries()) +
                                                                  " entries and one for each penalty the score shows");
  const long long spread = kWrongDescriptionPenalty - kRefusedMovePenalty;
  // Solves 3w + r for the points and w + r for the entries. With 3 entries, 7 points lost leave 4,
  // so 2 wrong descriptions and 1 refused move. But 6 points leave 3, which 2 does not divide, and
  // 11 give 4 wrong descriptions among 3 entries, so both are refused.
  const long long wrong = (lost - beyond * kRefusedMovePenalty) / spread;
  if ((lost - beyond * kRefusedMovePenalty) % spread != 0 || wrong > beyond)
    return Is("The score (FStateValueC)", score, "the trains through earned " + std::to_string(earned) + ", less 3 for each wrong description and 1 for each refused move, " +
                                                  std::to_string(beyond) + " in all as the log counts them");
  return std::nullopt;
}

// A save of an earlier version names its difficulty otherwise (0 or 1; the first version
// nothing at all, which meant timetable 1 at the normal pace): named as this version does.
bool FromAnEarlierVersion(TSystem& system) {
  // Both values must be 100, because 100 alone is an ordinary timetable number in this version.
  if (system.StateValueA() == 100 && system.StateValueAInitial() == 100) {
    system.SetStateValueA(kFirstTimetable);
    system.SetStateValueAInitial(LevelCode(Difficulty::Easy));
    system.SetStateValueB(static_cast<int>(Pace::Normal));
    return true;
  }
  if (system.StateValueAInitial() != 0 && system.StateValueAInitial() != 1) return false;
  // The old codes 0 and 1 become 10 and 11.
  system.SetStateValueAInitial(LevelCode(static_cast<Difficulty>(system.StateValueAInitial())));
  return true;
}

}  // namespace

std::optional<std::string> CheckLoadedGame(LoopLine& game) {
  // Must run before CheckSystem, which accepts only the codes 10 and 11. The answer is kept so
  // that a refusal can be worded for an older save.
  const bool earlier = FromAnEarlierVersion(game.System());
  auto refusal = CheckSystem(game.System());
  if (!refusal) {
    // Takes effect even when CheckRules goes on to refuse the game, so a caller that restores the
    // old state has to adopt it again.
    game.Adopt();
    refusal = CheckRules(game);
  }
  if (refusal && earlier)
    return "it was saved by an earlier version of Marsh Loop, whose timetables were booked and scored otherwise, "
           "and it cannot be played on under this version's (" + *refusal + "). Start a new shift";
  if (refusal) return *refusal + ": no shift can come to that";
  return std::nullopt;
}

std::optional<std::string> CheckRules(const LoopLine& game) {
  // The line goes first because the trains' distances are worked out from the section counts it
  // has bounded. The score goes last because it builds on every train's state and arrival minute.
  if (auto refusal = CheckLine(game)) return refusal;
  for (int t = 0; t < kTrainCount; ++t)
    if (auto refusal = CheckTrain(game, t)) return refusal;
  return CheckScore(game);
}

}  // namespace marsh
