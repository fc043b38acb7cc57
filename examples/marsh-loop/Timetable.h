// Marsh Loop's line and timetable: Westby and Eastholm at the ends of a single line, the
// passing loop at Marsh Loop between them.
#pragma once

#include <array>
#include <string>

namespace marsh {

// Up trains run east, from Westby to Eastholm; down trains west.
enum class Direction { Up, Down };

struct TrainSpec {
  const char* Code;  // the description the signaller enters: three characters
  Direction Dir;
  int Hour, Minute;  // booked departure from its first station
};

inline constexpr std::array<TrainSpec, 6> kTimetable{{
    {"U11", Direction::Up, 6, 2},
    {"D21", Direction::Down, 6, 6},
    {"D22", Direction::Down, 6, 22},
    {"U12", Direction::Up, 6, 26},
    {"U13", Direction::Up, 6, 44},
    {"D23", Direction::Down, 6, 46},
}};
inline constexpr int kTrainCount = static_cast<int>(kTimetable.size());

// The shift: 06:00 to 07:30.
inline constexpr int kStartHour = 6, kStartMinute = 0, kEndHour = 7, kEndMinute = 30;
// Ticks to one clock minute, and the minutes a train takes over each single-line section.
inline constexpr int kTicksPerMinute = 8;
inline constexpr int kSectionMinutes = 5;
inline constexpr int kSectionTicks = kSectionMinutes * kTicksPerMinute;
// A train this many ticks from a signal at danger has stopped at it.
inline constexpr int kStoppingTicks = 6;
// A train is offered to the signaller this many minutes before its booked departure.
inline constexpr int kOfferMinutes = 2;
// Booked journey time, end to end, with the stop at the loop.
inline constexpr int kBookedRunMinutes = 2 * kSectionMinutes + 4;
// Ticks a set of points takes to move.
inline constexpr int kPointsTicks = 3;
// Each section is two miles: 160 chains.
inline constexpr int kSectionChains = 160;

// Scoring: an arrival is worth this much less a point for each minute late; a wrong
// description costs a penalty.
inline constexpr int kArrivalPoints = 10;
inline constexpr int kWrongDescriptionPenalty = 3;

inline constexpr const char* kFirstStation(Direction d) { return d == Direction::Up ? "Westby" : "Eastholm"; }
inline constexpr const char* kLastStation(Direction d) { return d == Direction::Up ? "Eastholm" : "Westby"; }

}  // namespace marsh
