// Marsh Loop's line and timetables: Westby and Eastholm at the ends of a single line, the
// passing loop at Marsh Loop between them. Timetable 1 is the line's own; every other number
// is a seed from which a timetable of the chosen difficulty is made, the same each time.
#pragma once

#include <array>
#include <string>

namespace marsh {

// Up trains run east, from Westby to Eastholm; down trains west.
enum class Direction { Up, Down };

// Ticks to one clock minute, and the minutes a train takes over each single-line section: a
// slow goods train takes twice a passenger train's.
inline constexpr int kTicksPerMinute = 8;
inline constexpr int kSectionMinutes = 5;
inline constexpr int kGoodsSectionMinutes = 2 * kSectionMinutes;
inline constexpr int kSectionTicks = kSectionMinutes * kTicksPerMinute;
inline constexpr int kGoodsSectionTicks = kGoodsSectionMinutes * kTicksPerMinute;
// Booked journey time, end to end, of a train that meets nothing at the loop.
inline constexpr int kBookedRunMinutes = 2 * kSectionMinutes + 4;

struct TrainSpec {
  std::string Code;  // the description the signaller enters: three characters
  Direction Dir;
  int Hour, Minute;  // booked departure from its first station
  // Booked minutes from departure to arrival: longer for a train that waits at the loop for
  // another to cross or pass it.
  int BookedRun = kBookedRunMinutes;
  bool Goods = false;  // a slow goods train
};

inline constexpr int kTrainCount = 6;

// Easy timetables are three crossings of passenger trains, well apart. Hard ones bring slow
// goods trains: one that a passenger train behind it must overtake at the loop (the goods
// train held there meanwhile), one that crosses a passenger train, and a crossing booked close.
enum class Difficulty { Easy = 0, Hard = 1 };
inline constexpr int kDifficultyCount = 2;
const char* DifficultyName(Difficulty level);

// Timetable numbers the game offers: the first is the line's own.
inline constexpr int kFirstTimetable = 1, kLastTimetable = 9999;

struct Timetable {
  int Number = kFirstTimetable;
  Difficulty Level = Difficulty::Easy;
  std::array<TrainSpec, kTrainCount> Trains;
};

// The section ticks and the chains a tick of a train: goods trains run at half speed.
inline int SectionTicksOf(const TrainSpec& spec) { return spec.Goods ? kGoodsSectionTicks : kSectionTicks; }

// The timetable of that number and difficulty (number 1, easy: the line's own). Trains come
// in order of departure; up trains are U11, U12, ..., down trains D21, D22, ... in that order.
// Every timetable can be worked with each train on time.
Timetable MakeTimetable(int number, Difficulty level);
// "Timetable 1 (easy)".
std::string TimetableName(const Timetable& timetable);
// The timetable of the day: the same number for every player on that date, so that they can
// play the same one.
int TimetableOfTheDay(int year, int month, int day);

// How fast the railway runs: the wait between ticks. Slow for learning, fast for the expert.
enum class Pace { Slow = 0, Normal = 1, Fast = 2 };
inline constexpr int kPaceCount = 3;
const char* PaceName(Pace pace);
// The pause between ticks as the system object's pace (TSystem::SetPace): 100 ms steps over 150 ms.
int PaceDelayStep(Pace pace);

// The shift: 06:00 to 07:30.
inline constexpr int kStartHour = 6, kStartMinute = 0, kEndHour = 7, kEndMinute = 30;
// A train this many ticks from a signal at danger has stopped at it.
inline constexpr int kStoppingTicks = 6;
// A train is offered to the signaller this many minutes before its booked departure.
inline constexpr int kOfferMinutes = 2;
// Ticks a set of points takes to move.
inline constexpr int kPointsTicks = 3;
// Each section is two miles: 160 chains.
inline constexpr int kSectionChains = 160;
inline int ChainsPerTickOf(const TrainSpec& spec) { return kSectionChains / SectionTicksOf(spec); }

// Scoring: an arrival is worth this much less a point for each minute late after its booked
// arrival; a wrong description costs a penalty, and so does each move the line refuses (a
// signal or points clicked when they cannot be worked): either can take the score below zero.
inline constexpr int kArrivalPoints = 10;
inline constexpr int kWrongDescriptionPenalty = 3;
inline constexpr int kRefusedMovePenalty = 1;
inline constexpr int kMaximumScore = kTrainCount * kArrivalPoints;

inline const char* kFirstStation(Direction d) { return d == Direction::Up ? "Westby" : "Eastholm"; }
inline const char* kLastStation(Direction d) { return d == Direction::Up ? "Eastholm" : "Westby"; }

}  // namespace marsh
