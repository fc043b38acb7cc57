#include "Timetable.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace marsh {

namespace {

// The line's own timetable: three crossings at the loop, the first train of each booked to
// wait there for the second.
const std::array<TrainSpec, kTrainCount> kLinesOwn{{
    {"U11", Direction::Up, 6, 2, 19},
    {"D21", Direction::Down, 6, 6},
    {"D22", Direction::Down, 6, 22, 19},
    {"U12", Direction::Up, 6, 26},
    {"U13", Direction::Up, 6, 44, 17},
    {"D23", Direction::Down, 6, 46},
}};

// A timetable is made of episodes, each a few trains that meet at the loop, one after another.
// Every booking leaves room for a signaller who makes one move at a time, each a reaction
// after the screen showed it (2.5 s at the slow pace, 1.5 s at the normal, 0.9 s at the fast),
// to bring each train in on time, whatever moves a crossing asks for at once: the arrivals
// below are what such a signaller reaches, counted in ticks and rounded up to minutes.
struct Booking {
  Direction Dir;
  int Departs;  // minutes after the episode's start
  int Run;      // booked minutes to arrival
  bool Goods;
};
struct Episode {
  std::vector<Booking> Trains;
  int Span;  // minutes from its start until the line is clear for the next
};

Direction Other(Direction d) { return d == Direction::Up ? Direction::Down : Direction::Up; }

// Two passenger trains cross; the first waits at the loop until the second is in, the points
// at that end have been turned behind it and its own signal cleared: two more reactions.
Episode Crossing(Direction first, int offset) {
  return {{{first, 0, offset + 15, false}, {Other(first), offset, kBookedRunMinutes, false}}, offset + 16};
}

// A slow goods train, and a passenger train behind it that must pass it at the loop: the goods
// train is put in one road and held there until the passenger train is through.
Episode Overtaking(Direction d) {
  return {{{d, 0, 37, true}, {d, 11, 12, false}}, 38};
}

// A goods train crosses a passenger train, which reaches the loop first and waits for it.
Episode GoodsCrossing(Direction goods, int offset) {
  return {{{goods, 0, 27, true}, {Other(goods), offset, 18 - offset, false}}, 28};
}

// mt19937 gives the same numbers everywhere; the standard distributions do not.
int Between(std::mt19937& random, int least, int most) {
  return least + static_cast<int>(random() % static_cast<std::uint32_t>(most - least + 1));
}

Direction AnyDirection(std::mt19937& random) { return random() % 2 ? Direction::Up : Direction::Down; }

std::vector<Episode> Episodes(std::mt19937& random, Difficulty level) {
  std::vector<Episode> episodes;
  if (level == Difficulty::Easy) {
    for (int i = 0; i < 3; ++i) {
      Episode crossing = Crossing(AnyDirection(random), Between(random, 1, 4));
      crossing.Span += Between(random, 2, 5);  // time to breathe
      episodes.push_back(crossing);
    }
    return episodes;
  }
  episodes = {Overtaking(AnyDirection(random)), GoodsCrossing(AnyDirection(random), Between(random, 1, 4)),
              Crossing(AnyDirection(random), Between(random, 1, 2))};
  // The overtaking comes first, second or last.
  std::swap(episodes[0], episodes[random() % 3]);
  return episodes;
}

std::array<TrainSpec, kTrainCount> Generate(int number, Difficulty level) {
  std::mt19937 random(static_cast<std::uint32_t>(number) * 2 + static_cast<std::uint32_t>(level));
  std::vector<TrainSpec> trains;
  int start = Between(random, 2, 4);
  for (const Episode& episode : Episodes(random, level)) {
    for (const Booking& b : episode.Trains) {
      const int at = start + b.Departs;
      trains.push_back({"", b.Dir, kStartHour + at / 60, at % 60, b.Run, b.Goods});
    }
    start += episode.Span;
  }
  // Same minute: the up train first.
  std::stable_sort(trains.begin(), trains.end(), [](const TrainSpec& a, const TrainSpec& b) {
    return a.Hour * 60 + a.Minute < b.Hour * 60 + b.Minute;
  });
  std::array<TrainSpec, kTrainCount> timetable;
  int up = 0, down = 0;
  for (int t = 0; t < kTrainCount; ++t) {
    timetable[t] = trains[t];
    timetable[t].Code = trains[t].Dir == Direction::Up ? "U1" + std::to_string(++up) : "D2" + std::to_string(++down);
  }
  return timetable;
}

}  // namespace

const char* DifficultyName(Difficulty level) { return level == Difficulty::Hard ? "hard" : "easy"; }

Timetable MakeTimetable(int number, Difficulty level) {
  Timetable timetable;
  timetable.Number = number;
  timetable.Level = level;
  timetable.Trains = number == kFirstTimetable && level == Difficulty::Easy ? kLinesOwn : Generate(number, level);
  return timetable;
}

std::string TimetableName(const Timetable& timetable) {
  return "Timetable " + std::to_string(timetable.Number) + " (" + DifficultyName(timetable.Level) + ")";
}

// Days from 1970-01-01 of the civil date (the proleptic Gregorian calendar), then spread over
// the numbers the game offers.
int TimetableOfTheDay(int year, int month, int day) {
  year -= month <= 2;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  const long long days = static_cast<long long>(era) * 146097 + dayOfEra - 719468;
  const long long span = kLastTimetable - kFirstTimetable + 1;
  return kFirstTimetable + static_cast<int>((((days * 7919) % span) + span) % span);
}

const char* PaceName(Pace pace) {
  switch (pace) {
    case Pace::Slow: return "slow";
    case Pace::Fast: return "fast";
    default: return "normal";
  }
}

// Slow: 550 ms a tick, 4.4 s a clock minute; normal: 350 ms, 2.8 s; fast: 150 ms, 1.2 s.
int PaceDelayStep(Pace pace) {
  switch (pace) {
    case Pace::Slow: return 4;
    case Pace::Fast: return 0;
    default: return 2;
  }
}

}  // namespace marsh
