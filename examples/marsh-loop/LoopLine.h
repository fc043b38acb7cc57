// The rules of Marsh Loop: trains offered at the two ends of a single line, described by the
// signaller, run through the sections as the signals allow, and pass each other in the loop.
// Plain C++ on the framework's state objects and the system object's clock; no drawing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Timetable.h"
#include "framework/StateObjects.h"
#include "framework/System.h"

namespace marsh {
using namespace zarn;

enum class TrainState : std::uint8_t { Due, Offered, FirstSection, AtLoop, SecondSection, Arrived };
enum Section { kWestSection = 0, kEastSection = 1 };
enum Road { kMainRoad = 0, kLoopRoad = 1 };
enum PointsEnd { kWestPoints = 0, kEastPoints = 1 };

// The signals the signaller works; each is for the train standing at or running up to it.
enum class Signal {
  WestbyStarter, LoopHomeUp, LoopStarterUpMain, LoopStarterUpLoop,
  EastholmStarter, LoopHomeDown, LoopStarterDownMain, LoopStarterDownLoop,
};
inline constexpr std::array<Signal, 8> kSignals{
    Signal::WestbyStarter, Signal::LoopHomeUp, Signal::LoopStarterUpMain, Signal::LoopStarterUpLoop,
    Signal::EastholmStarter, Signal::LoopHomeDown, Signal::LoopStarterDownMain, Signal::LoopStarterDownLoop};

// Everything the game keeps besides the system object, as the state objects it saves.
struct LineState {
  // Tick: ticks until the train in the section reaches its end; Paused: it stands at the signal.
  std::array<TTSect, 2> Sections;
  // Tick: ticks until the points have moved; hold value 0: the road they are set for;
  // hold flag 0: 1 while a cleared signal reads over them (they cannot move).
  std::array<TLocoHold, 2> Points;
  // Time value: the booked departure in clock minutes; flag: state, road, signal and description.
  std::array<TTrTime, kTrainCount> Times;
  // Values 1, 2, 3: chains run, the clock minute it left its first station, the one it arrived.
  std::array<TDistance, kTrainCount> Runs;
};

// What a tick brought about, for the player's eyes and ears.
enum class EventKind { Offered, ReachedLoop, StoodAtSignal, Arrived, ShiftOver };
struct Event {
  EventKind Kind;
  int Train;  // -1 for ShiftOver
};

// The answer to a move: done, or refused with the reason.
struct Outcome {
  bool Done = true;
  std::string Message;
};

class LoopLine {
 public:
  explicit LoopLine(TSystem& system) : system_(system) {}

  // A fresh shift on the timetable at the pace: the system object reset to the shift's clock,
  // score 0, empty log, every train due and the points set for the main road; trains due at
  // once are offered. The timetable and the pace are kept in the system object's state values.
  std::vector<Event> NewGame(int timetable = kFirstTimetable, Difficulty level = Difficulty::Easy,
                             Pace pace = Pace::Normal);
  // After the system object and the line's state have been loaded: the timetable and the pace
  // they name. The caller has checked them (LoopSave.h).
  void Adopt();
  // One tick: the clock, the points, the trains; returns what happened.
  std::vector<Event> Tick();

  // The signaller's moves.
  Outcome ClearSignal(Signal signal);
  Outcome SwitchPoints(PointsEnd end);
  Outcome Describe(int train, const std::string& code);

  const Timetable& Schedule() const { return timetable_; }
  const TrainSpec& Train(int train) const { return timetable_.Trains[train]; }
  Pace CurrentPace() const;
  void SetPace(Pace pace);
  // Every pace at the quickest ticks, for tests that play whole shifts; the rules are the same.
  void SetQuickClock(bool quick) { quickClock_ = quick; SetPace(CurrentPace()); }

  // What the screen shows.
  TrainState StateOf(int train) const;
  Road RoadOf(int train) const;
  bool Described(int train) const;
  bool SignalCleared(int train) const;
  // The train a signal is for, if any.
  std::optional<int> TrainFor(Signal signal) const;
  bool SignalClear(Signal signal) const;
  // The section a train is in, when it is in one.
  std::optional<Section> SectionOf(int train) const;
  // How far along its section a train is, 0 to 1.
  double Progress(int train) const;
  Road PointsRoad(PointsEnd end) const;
  bool PointsMoving(PointsEnd end) const { return line_.Points[end].TickRunning(); }
  bool PointsLocked(PointsEnd end) const { return line_.Points[end].HoldFlag(0) != 0; }
  int Score() const { return system_.StateValueC(); }
  bool Over() const { return system_.StateFlag(); }
  int Clock() const { return system_.Clock(); }
  int ArrivedCount() const;
  // Points earned by the trains through; the wrong descriptions and the refused moves, each
  // costing its penalty.
  int ArrivalPoints() const;
  int WrongDescriptions() const;
  int RefusedMoves() const;
  // The log entries the shift's start and end and the trains' progress have written; each
  // wrong description and refused move writes one more.
  int LoggedEntries() const;
  // Trains locked in front of each other: a train on each road at the loop, both facing
  // sections held by trains that wait for a road there. Only a new shift or a load ends it.
  bool Standstill() const;
  // Its booked arrival at its last station, in clock minutes.
  int BookedArrival(int train) const;
  // Minutes late on arrival, or the expected lateness if it left now.
  int MinutesLate(int train) const;
  // The log, oldest first.
  std::vector<std::string> Log() const;

  LineState& State() { return line_; }
  const LineState& State() const { return line_; }
  TSystem& System() const { return system_; }

 private:
  void SetTrain(int train, TrainState state, Road road, bool cleared, bool described);
  void Offer(std::vector<Event>& events);
  void RunSection(int train, std::vector<Event>& events);
  void Arrive(int train, std::vector<Event>& events);
  void EndShiftIfDone(std::vector<Event>& events);
  bool SectionTaken(Section section) const;
  bool RoadTaken(Road road) const;
  Outcome Depart(int train);
  Outcome ClearHome(int train);
  Outcome LeaveLoop(int train);
  Outcome Refused(const std::string& why);
  void AddLog(const std::string& text);
  void AddScore(int points) { system_.SetStateValueC(system_.StateValueC() + points); }

  TSystem& system_;
  LineState line_;
  Timetable timetable_ = MakeTimetable(kFirstTimetable, Difficulty::Easy);
  bool quickClock_ = false;
};

// The difficulty as the save keeps it (state value A-initial): 10 easy, 11 hard. Earlier
// versions kept 0 and 1, or (the first) nothing; their timetables were booked otherwise.
inline constexpr int kLevelCodeBase = 10;
int LevelCode(Difficulty level);

// A clock minute as the timetable shows it: "06:04".
std::string ClockText(int clockMinutes);
// The section a train runs through first or second, and the points it enters and leaves the loop by.
Section FirstSectionOf(Direction d);
Section SecondSectionOf(Direction d);
PointsEnd EntryPointsOf(Direction d);
PointsEnd ExitPointsOf(Direction d);

}  // namespace marsh
