/*
 * Plays a shift on a single line with a passing loop, one tick or one move at a time. A train's
 * state, road and signal sit in one flag byte, and questions about occupied sections, taken roads
 * and waiting trains are answered by scanning those bytes, so there is no second record to keep in
 * step. NewGame and Adopt build the timetable from the system object's state values. Tick then
 * advances the clock, points and trains, while a move tests its conditions before it changes the
 * line. Each penalty goes with one log entry, because the counts of mistakes are worked out from
 * the score and the log.
 */
#include "LoopLine.h"

#include <algorithm>
#include <cstdio>

namespace marsh {
using namespace zarn;

namespace {

// The train's flag byte: its state in the low four bits, then its road at the loop, whether
// the signal ahead of it is cleared, and whether the signaller has described it.
constexpr std::uint8_t kStateBits = 0x0F;
constexpr std::uint8_t kLoopRoadBit = 0x10;
constexpr std::uint8_t kClearedBit = 0x20;
constexpr std::uint8_t kDescribedBit = 0x40;

const char* RoadName(Road road) { return road == kLoopRoad ? "loop" : "main road"; }

const char* SignalPurpose(Signal signal) {
  switch (signal) {
    case Signal::WestbyStarter: return "a train leaving Westby, offered and described";
    case Signal::EastholmStarter: return "a train leaving Eastholm, offered and described";
    case Signal::LoopHomeUp: return "an up train running from Westby into Marsh Loop";
    case Signal::LoopHomeDown: return "a down train running from Eastholm into Marsh Loop";
    case Signal::LoopStarterUpMain: return "an up train standing in the main road at Marsh Loop";
    case Signal::LoopStarterUpLoop: return "an up train standing in the loop at Marsh Loop";
    case Signal::LoopStarterDownMain: return "a down train standing in the main road at Marsh Loop";
    case Signal::LoopStarterDownLoop: return "a down train standing in the loop at Marsh Loop";
  }
  return "";
}

}  // namespace

std::string ClockText(int clockMinutes) {
  // The second remainder brings negative minutes into the day: 1800 gives 360 and so 06:00, while
  // -1 gives 1439 and so 23:59.
  const int dayMinute = ((clockMinutes % 1440) + 1440) % 1440;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", dayMinute / 60, dayMinute % 60);
  return text;
}

// The two directions mirror each other: an up train meets the west section, west points, east
// points and east section, a down train the same in reverse. A section is thus the first for one
// direction and the second for the other.
Section FirstSectionOf(Direction d) { return d == Direction::Up ? kWestSection : kEastSection; }
Section SecondSectionOf(Direction d) { return d == Direction::Up ? kEastSection : kWestSection; }
PointsEnd EntryPointsOf(Direction d) { return d == Direction::Up ? kWestPoints : kEastPoints; }
PointsEnd ExitPointsOf(Direction d) { return d == Direction::Up ? kEastPoints : kWestPoints; }

std::vector<Event> LoopLine::NewGame(int timetable, Difficulty level, Pace pace) {
  // Read before the reset and put back after it, so a new shift keeps the player's sound setting
  // whatever the reset does to it.
  const bool sound = system_.SoundOn();
  system_.ResetSystem();
  system_.SetSoundOn(sound);
  system_.SetTimeWindow(kStartHour, kStartMinute, kEndHour, kEndMinute);
  system_.SetStateValues(static_cast<int>(pace), timetable);
  system_.SetStateValueAInitial(LevelCode(level));
  // The loop below reads the booked times through Train(t), so the timetable must be built from
  // the new state values first.
  Adopt();
  line_ = LineState{};
  for (int t = 0; t < kTrainCount; ++t) {
    const TrainSpec& spec = Train(t);
    line_.Times[t].SetTimeValue(static_cast<std::uint32_t>(ClockMinutes(spec.Hour, spec.Minute)));
    SetTrain(t, TrainState::Due, kMainRoad, false, false);
  }
  AddLog("Shift starts: " + std::to_string(kTrainCount) + " trains booked.");
  std::vector<Event> events;
  // Trains whose offer time has come at the start are offered here, since Tick looks for offers
  // only when the system's count runs out.
  Offer(events);
  return events;
}

int LevelCode(Difficulty level) { return kLevelCodeBase + static_cast<int>(level); }

// The timetable's number and difficulty are state values A and A-initial, the pace B. The
// caller has checked them: a save of an earlier version is made one of this version first.
void LoopLine::Adopt() {
  // Taking off the base turns 11 into 1, which is hard; any other code gives an easy timetable
  // without complaint.
  const int code = system_.StateValueAInitial() - kLevelCodeBase;
  timetable_ = MakeTimetable(system_.StateValueA(), code == 1 ? Difficulty::Hard : Difficulty::Easy);
  SetPace(CurrentPace());
}

Pace LoopLine::CurrentPace() const {
  // A stored pace outside the range reads as normal, so the cast cannot make a value the enum
  // lacks.
  const int pace = system_.StateValueB();
  return pace >= 0 && pace < kPaceCount ? static_cast<Pace>(pace) : Pace::Normal;
}

// Every tick is the long delay apart, set by the pace.
void LoopLine::SetPace(Pace pace) {
  system_.SetStateValueB(static_cast<int>(pace));
  // The quick clock changes only the delay. The chosen pace stays in state value B, so CurrentPace
  // and a save still show it.
  system_.SetPace(quickClock_ ? 0 : PaceDelayStep(pace));
  system_.SetForceLongDelay(true);
}

// Writes the whole flag byte anew, so a caller must pass on every property it wants to keep: a
// road or description left out is lost.
void LoopLine::SetTrain(int train, TrainState state, Road road, bool cleared, bool described) {
  std::uint8_t flag = static_cast<std::uint8_t>(state);
  if (road == kLoopRoad) flag |= kLoopRoadBit;
  if (cleared) flag |= kClearedBit;
  if (described) flag |= kDescribedBit;
  line_.Times[train].SetTimeFlag(flag);
}

TrainState LoopLine::StateOf(int train) const {
  const int state = line_.Times[train].TimeFlag() & kStateBits;
  // Four bits can hold up to 15, but the last state is 5. Larger values read as Arrived instead of
  // a state outside the enum.
  return static_cast<TrainState>(std::min(state, static_cast<int>(TrainState::Arrived)));
}
Road LoopLine::RoadOf(int train) const {
  return (line_.Times[train].TimeFlag() & kLoopRoadBit) ? kLoopRoad : kMainRoad;
}
bool LoopLine::SignalCleared(int train) const { return line_.Times[train].TimeFlag() & kClearedBit; }
bool LoopLine::Described(int train) const { return line_.Times[train].TimeFlag() & kDescribedBit; }
Road LoopLine::PointsRoad(PointsEnd end) const {
  return line_.Points[end].HoldValue(0) == kLoopRoad ? kLoopRoad : kMainRoad;
}

std::optional<Section> LoopLine::SectionOf(int train) const {
  const Direction d = Train(train).Dir;
  switch (StateOf(train)) {
    case TrainState::FirstSection: return FirstSectionOf(d);
    case TrainState::SecondSection: return SecondSectionOf(d);
    default: return std::nullopt;
  }
}

double LoopLine::Progress(int train) const {
  const auto section = SectionOf(train);
  if (!section) return 0.0;
  const int ticks = SectionTicksOf(Train(train));
  // The section counts down, so 10 of 40 ticks left gives 30 / 40, or 0.75. The clamp keeps the
  // result within 0 to 1.
  const int left = std::clamp(line_.Sections[*section].Tick(), 0, ticks);
  return static_cast<double>(ticks - left) / ticks;
}

int LoopLine::ArrivedCount() const {
  int count = 0;
  for (int t = 0; t < kTrainCount; ++t) count += StateOf(t) == TrainState::Arrived;
  return count;
}

// Relies on the order of the states: each stage a train has passed wrote one entry, so a train at
// the loop accounts for three and an arrived one for five. A new state or log call must be matched
// here, or the mistakes derived from the surplus come out wrong.
int LoopLine::LoggedEntries() const {
  int entries = 1 + (Over() ? 1 : 0);
  for (int t = 0; t < kTrainCount; ++t) {
    const TrainState state = StateOf(t);
    entries += (state >= TrainState::Offered) + (state >= TrainState::FirstSection) + (state >= TrainState::AtLoop) +
               (state >= TrainState::SecondSection) + (state == TrainState::Arrived);
  }
  return entries;
}

// Each penalty wrote an entry: with w wrong descriptions and r refused moves, the entries
// beyond the trains' are w + r and the points lost 3w + r, which give both.
int LoopLine::WrongDescriptions() const {
  const long long beyond = static_cast<long long>(system_.LineMark()) - LoggedEntries();
  const long long lost = static_cast<long long>(ArrivalPoints()) - Score();
  // Taking one point off for each surplus entry leaves 2w. One wrong description and two refusals
  // make 3 entries and 5 points lost: (5 - 3) / (3 - 1) = 1. The two penalties must differ, or
  // this divides by zero.
  return static_cast<int>((lost - beyond * kRefusedMovePenalty) / (kWrongDescriptionPenalty - kRefusedMovePenalty));
}

int LoopLine::RefusedMoves() const {
  return static_cast<int>(static_cast<long long>(system_.LineMark()) - LoggedEntries() - WrongDescriptions());
}

int LoopLine::ArrivalPoints() const {
  // Worked out again from the recorded arrival minutes by the formula Arrive scores with, so the
  // gap between this and Score() is the penalties alone.
  int points = 0;
  for (int t = 0; t < kTrainCount; ++t)
    if (StateOf(t) == TrainState::Arrived) points += std::max(0, kArrivalPoints - MinutesLate(t));
  return points;
}

bool LoopLine::Standstill() const {
  int atLoop = 0;
  for (int t = 0; t < kTrainCount; ++t) atLoop += StateOf(t) == TrainState::AtLoop;
  if (atLoop < 2) return false;  // a road is free, or will be when a routed train is in
  for (int t = 0; t < kTrainCount; ++t) {
    if (StateOf(t) != TrainState::AtLoop) continue;
    // The train is stuck only if an opposing train without a cleared signal holds the section
    // ahead: that one needs a road, and both are taken. A train on its second run there does not
    // count, since it will clear the section. Two trains of one direction look at the same
    // section, so a single opposing train locks both.
    const Section ahead = SecondSectionOf(Train(t).Dir);
    bool heldByAWaitingTrain = false;
    for (int other = 0; other < kTrainCount; ++other)
      heldByAWaitingTrain |= SectionOf(other) == ahead && StateOf(other) == TrainState::FirstSection &&
                             !SignalCleared(other);
    if (!heldByAWaitingTrain) return false;
  }
  return true;
}

int LoopLine::BookedArrival(int train) const {
  return static_cast<int>(line_.Times[train].TimeValue()) + Train(train).BookedRun;
}

int LoopLine::MinutesLate(int train) const {
  const int booked = BookedArrival(train);
  // A train still out is measured against the present clock, so it is late only once its booked
  // arrival has passed. Booked for 1830, an arrival at 1833 is 3 minutes late and one at 1828
  // counts as 0.
  const int at = StateOf(train) == TrainState::Arrived ? static_cast<int>(line_.Runs[train].DistValue3()) : Clock();
  return std::max(0, at - booked);
}

std::optional<int> LoopLine::TrainFor(Signal signal) const {
  // Depends on the enum listing the four up signals first; a signal moved within it could be given
  // trains of the wrong direction.
  const bool up = signal <= Signal::LoopStarterUpLoop;
  for (int t = 0; t < kTrainCount; ++t) {
    if ((Train(t).Dir == Direction::Up) != up) continue;
    const TrainState state = StateOf(t);
    switch (signal) {
      case Signal::WestbyStarter:
      case Signal::EastholmStarter:
        if (state == TrainState::Offered) return t;  // the first offered waits at the signal
        break;
      case Signal::LoopHomeUp:
      case Signal::LoopHomeDown:
        if (state == TrainState::FirstSection) return t;
        break;
      case Signal::LoopStarterUpMain:
      case Signal::LoopStarterDownMain:
        if (state == TrainState::AtLoop && RoadOf(t) == kMainRoad) return t;
        break;
      case Signal::LoopStarterUpLoop:
      case Signal::LoopStarterDownLoop:
        if (state == TrainState::AtLoop && RoadOf(t) == kLoopRoad) return t;
        break;
    }
  }
  return std::nullopt;
}

// Starters are cleared only as the train leaves, so only a home signal shows clear.
bool LoopLine::SignalClear(Signal signal) const {
  const auto train = TrainFor(signal);
  return train && (signal == Signal::LoopHomeUp || signal == Signal::LoopHomeDown) && SignalCleared(*train);
}

bool LoopLine::SectionTaken(Section section) const {
  // Goes by the trains' states, not the section's count. A train outside both sections gives
  // nullopt, which equals neither of them.
  for (int t = 0; t < kTrainCount; ++t)
    if (SectionOf(t) == section) return true;
  return false;
}

// A road is taken by a train standing on it or by one whose home signal reads into it.
bool LoopLine::RoadTaken(Road road) const {
  for (int t = 0; t < kTrainCount; ++t) {
    const TrainState state = StateOf(t);
    // Until its signal is cleared, a train in its first section carries the main road only as a
    // filler, which must not block that road.
    const bool routed = state == TrainState::FirstSection && SignalCleared(t);
    if ((state == TrainState::AtLoop || routed) && RoadOf(t) == road) return true;
  }
  return false;
}

Outcome LoopLine::ClearSignal(Signal signal) {
  if (Over()) return {false, "The shift is over."};
  const auto train = TrainFor(signal);
  if (!train) return Refused(std::string("No train is waiting for that signal: it is for ") + SignalPurpose(signal) + ".");
  // The waiting train's state picks the move. TrainFor returns only trains that are offered, in
  // their first section or at the loop, so the default case is the loop.
  switch (StateOf(*train)) {
    case TrainState::Offered: return Depart(*train);
    case TrainState::FirstSection: return ClearHome(*train);
    default: return LeaveLoop(*train);
  }
}

// A move the line refuses costs its penalty, and the log says what was refused.
Outcome LoopLine::Refused(const std::string& why) {
  // Score and log change together, once for each refusal; RefusedMoves cannot be worked out
  // otherwise.
  AddScore(-kRefusedMovePenalty);
  AddLog("Refused: " + why);
  return {false, why + " " + std::to_string(kRefusedMovePenalty) + " point lost."};
}

// Only the first failing check is charged, and nothing on the line changes until all of them have
// passed.
Outcome LoopLine::Depart(int train) {
  const TrainSpec& spec = Train(train);
  if (!Described(train)) return Refused("Describe the train first: click on it.");
  const int booked = static_cast<int>(line_.Times[train].TimeValue());
  if (Clock() < booked) return Refused(std::string(spec.Code) + " is not booked away until " + ClockText(booked) + ".");
  const Section section = FirstSectionOf(spec.Dir);
  if (SectionTaken(section)) return Refused("The single line is occupied: wait until the train in the section is through.");
  line_.Sections[section].SetTick(SectionTicksOf(spec));
  line_.Sections[section].SetPaused(false);
  line_.Runs[train].SetDistValues(0, static_cast<std::uint32_t>(Clock()), 0);
  // The cleared bit stays off although the starter has just let the train go: from here on it
  // stands for the home signal ahead.
  SetTrain(train, TrainState::FirstSection, kMainRoad, false, true);
  AddLog(std::string(spec.Code) + " leaves " + kFirstStation(spec.Dir) + ".");
  return {};
}

Outcome LoopLine::ClearHome(int train) {
  if (SignalCleared(train)) return Refused("That signal is already cleared.");
  // The caller does not choose the road. It is read from the lie of the entry points at this
  // moment and stored in the train's flag, where it stays for the rest of the run.
  const PointsEnd points = EntryPointsOf(Train(train).Dir);
  if (PointsMoving(points)) return Refused("The points are still moving: clear the signal when their X is yellow.");
  const Road road = PointsRoad(points);
  if (RoadTaken(road))
    return Refused(std::string("The ") + RoadName(road) + " at Marsh Loop is occupied: set the points X at this end for the " +
                       RoadName(road == kMainRoad ? kLoopRoad : kMainRoad) + " first.");
  SetTrain(train, TrainState::FirstSection, road, true, true);
  // Locks the points under the route until RunSection brings the train into the loop and releases
  // them.
  line_.Points[points].SetHoldFlag(0, 1);
  return {};
}

Outcome LoopLine::LeaveLoop(int train) {
  const TrainSpec& spec = Train(train);
  const PointsEnd points = ExitPointsOf(spec.Dir);
  const Road road = RoadOf(train);
  if (PointsMoving(points)) return Refused("The points are still moving: clear the signal when their X is yellow.");
  // The road was fixed on the way in, so here the points have to suit the train.
  if (PointsRoad(points) != road)
    return Refused(std::string("The points are not set for the ") + RoadName(road) + ": click their X first.");
  const Section section = SecondSectionOf(spec.Dir);
  if (SectionTaken(section)) return Refused("The single line is occupied: wait until the train in the section is through.");
  line_.Sections[section].SetTick(SectionTicksOf(spec));
  line_.Sections[section].SetPaused(false);
  // RoadTaken no longer counts the train in this state, so its road at the loop is free at once.
  SetTrain(train, TrainState::SecondSection, road, false, true);
  AddLog(std::string(spec.Code) + " leaves Marsh Loop.");
  return {};
}

Outcome LoopLine::SwitchPoints(PointsEnd end) {
  if (Over()) return {false, "The shift is over."};
  TLocoHold& points = line_.Points[end];
  if (PointsLocked(end)) return Refused("The points are locked by a cleared signal: they are free once its train is at the loop.");
  if (PointsMoving(end)) return Refused("The points are already moving: wait until their X is yellow.");
  // The lie changes at once, but the tick count set next keeps signals from being cleared over the
  // points until it has run out.
  points.SetHoldValue(0, PointsRoad(end) == kMainRoad ? kLoopRoad : kMainRoad);
  points.SetTick(kPointsTicks);
  return {};
}

Outcome LoopLine::Describe(int train, const std::string& code) {
  // Also catches a train not yet offered or already on its way. Unlike a wrong code, this costs
  // nothing and writes no entry.
  if (StateOf(train) != TrainState::Offered || Described(train)) return {false, "That train is described already."};
  const TrainSpec& spec = Train(train);
  if (code != spec.Code) {
    // Charged here and not through Refused because the penalty differs, but still with exactly one
    // log entry. The train stays offered and can be described again.
    AddScore(-kWrongDescriptionPenalty);
    AddLog("Wrong description " + code + " at " + kFirstStation(spec.Dir) + ".");
    return {false, "Wrong description: " + std::to_string(kWrongDescriptionPenalty) +
                       " points lost. The board below the line shows which train is due."};
  }
  SetTrain(train, TrainState::Offered, kMainRoad, false, true);
  return {};
}

std::vector<Event> LoopLine::Tick() {
  std::vector<Event> events;
  if (Over()) return events;
  // The clock goes first, so whatever the trains do in this tick is logged and timed by the clock
  // as it now stands.
  if (system_.CountDown()) Offer(events);
  for (TLocoHold& points : line_.Points) points.CountDown();
  for (int t = 0; t < kTrainCount; ++t)
    if (SectionOf(t)) RunSection(t, events);
  // Tested last, so a train that arrives on the closing tick still scores and counts as through.
  EndShiftIfDone(events);
  return events;
}

void LoopLine::Offer(std::vector<Event>& events) {
  for (int t = 0; t < kTrainCount; ++t) {
    const int offerAt = static_cast<int>(line_.Times[t].TimeValue()) - kOfferMinutes;
    // Only a due train gets past this, so each is offered once, at its offer minute or the first
    // look after it.
    if (StateOf(t) != TrainState::Due || Clock() < offerAt) continue;
    SetTrain(t, TrainState::Offered, kMainRoad, false, false);
    AddLog("A train is offered at " + std::string(kFirstStation(Train(t).Dir)) + ".");
    events.push_back({EventKind::Offered, t});
  }
}

// A train runs on while the signal ahead is clear; at danger it stops short of it, and runs on
// when it clears. The last section ends at the terminus, which always takes the train.
void LoopLine::RunSection(int train, std::vector<Event>& events) {
  TTSect& section = line_.Sections[*SectionOf(train)];
  const bool facesSignal = StateOf(train) == TrainState::FirstSection;
  // Tested before the section counts, so a train facing danger halts with kStoppingTicks left and
  // cannot reach the loop. The pause also keeps the event from being sent again on each tick.
  if (facesSignal && !SignalCleared(train) && section.Tick() <= kStoppingTicks && !section.Paused()) {
    section.SetPaused(true);
    events.push_back({EventKind::StoodAtSignal, train});
  }
  // A train released here runs on within the same tick.
  if (section.Paused() && SignalCleared(train)) section.SetPaused(false);
  if (section.Paused()) return;
  TDistance& run = line_.Runs[train];
  // One tick's chains go with one step of the count below. The check of a loaded game works the
  // distance out from that count, so the two must stay paired.
  run.SetDistValues(run.DistValue1() + ChainsPerTickOf(Train(train)), run.DistValue2(), run.DistValue3());
  if (!section.CountDown()) return;
  if (!facesSignal) return Arrive(train, events);
  // A first section runs out only behind a cleared signal, so this releases the lock ClearHome set
  // for this very train.
  line_.Points[EntryPointsOf(Train(train).Dir)].SetHoldFlag(0, 0);
  SetTrain(train, TrainState::AtLoop, RoadOf(train), false, true);
  AddLog(std::string(Train(train).Code) + " in the " + RoadName(RoadOf(train)) + " at Marsh Loop.");
  events.push_back({EventKind::ReachedLoop, train});
}

void LoopLine::Arrive(int train, std::vector<Event>& events) {
  const TrainSpec& spec = Train(train);
  TDistance& run = line_.Runs[train];
  // The minute must be stored and the state set before MinutesLate is called, for it reads the
  // stored minute only of an arrived train.
  run.SetDistValues(run.DistValue1(), run.DistValue2(), static_cast<std::uint32_t>(Clock()));
  SetTrain(train, TrainState::Arrived, RoadOf(train), false, true);
  const int late = MinutesLate(train);
  AddScore(std::max(0, kArrivalPoints - late));
  AddLog(std::string(spec.Code) + " arrives at " + kLastStation(spec.Dir) +
         (late > 0 ? ", " + std::to_string(late) + " min late." : ", on time."));
  events.push_back({EventKind::Arrived, train});
}

void LoopLine::EndShiftIfDone(std::vector<Event>& events) {
  const bool allThrough = ArrivedCount() == kTrainCount;
  if (!allThrough && Clock() < system_.EndTime()) return;
  // Over() reads this flag and Tick then returns early, so the closing entry and event come once.
  system_.SetStateFlag(true);
  AddLog(allThrough ? "All trains are through." : "The shift is over: " +
                                                      std::to_string(kTrainCount - ArrivedCount()) +
                                                      " trains are not through.");
  events.push_back({EventKind::ShiftOver, -1});
}

// The log lives in the system object's saved lines, a ring the line mark counts through.
void LoopLine::AddLog(const std::string& text) {
  const auto& lines = system_.SavedLines();
  if (lines.empty()) return;
  // With 8 lines, a mark of 10 writes to slot 2, over the oldest entry. The mark itself is not
  // wrapped, because the counts of mistakes need the total ever written.
  system_.SetSavedLine(system_.LineMark() % lines.size(), ClockText(Clock()) + " " + text);
  system_.SetLineMark(system_.LineMark() + 1);
}

std::vector<std::string> LoopLine::Log() const {
  const auto& lines = system_.SavedLines();
  std::vector<std::string> log;
  if (lines.empty()) return log;
  const std::size_t count = std::min<std::size_t>(system_.LineMark(), lines.size());
  // With 8 lines and a mark of 10 this is 2, so slots 2 to 7 come before 0 and 1. Until the ring
  // is full it is 0.
  const std::size_t first = system_.LineMark() - count;
  for (std::size_t i = 0; i < count; ++i) log.push_back(lines[(first + i) % lines.size()]);
  return log;
}

}  // namespace marsh
