#include "Timetable.h"

#include <algorithm>
#include <cstdint>
#include <random>

namespace marsh {

namespace {

// The line's own timetable: three crossings at the loop.
const std::array<TrainSpec, kTrainCount> kLinesOwn{{
    {"U11", Direction::Up, 6, 2},
    {"D21", Direction::Down, 6, 6},
    {"D22", Direction::Down, 6, 22},
    {"U12", Direction::Up, 6, 26},
    {"U13", Direction::Up, 6, 44},
    {"D23", Direction::Down, 6, 46},
}};

// A timetable is three crossings: an up and a down train booked a few minutes apart, which
// meet at the loop. The later of the two reaches the loop 5 minutes after its departure, and
// both are through 5 minutes after that, so a crossing whose trains leave `offset` minutes
// apart has the line to itself for offset + 10 minutes; the next starts no sooner than 14.
struct Spacing {
  int firstEarliest, firstLatest;  // minutes after 06:00 of the first crossing
  int gapLeast, gapMost;           // minutes from one crossing to the next
  int offsetLeast, offsetMost;     // minutes between the two trains of a crossing
};
constexpr Spacing kEasy{2, 5, 18, 22, 2, 4};
constexpr Spacing kHard{2, 8, 14, 16, 0, 4};

// mt19937 gives the same numbers everywhere; the standard distributions do not.
int Between(std::mt19937& random, int least, int most) {
  return least + static_cast<int>(random() % static_cast<std::uint32_t>(most - least + 1));
}

std::array<TrainSpec, kTrainCount> Generate(int number, Difficulty level) {
  const Spacing& spacing = level == Difficulty::Hard ? kHard : kEasy;
  std::mt19937 random(static_cast<std::uint32_t>(number) * 2 + static_cast<std::uint32_t>(level));
  std::array<TrainSpec, kTrainCount> trains;
  int start = Between(random, spacing.firstEarliest, spacing.firstLatest);
  for (int crossing = 0; crossing < kTrainCount / 2; ++crossing) {
    const Direction first = random() % 2 ? Direction::Up : Direction::Down;
    const Direction second = first == Direction::Up ? Direction::Down : Direction::Up;
    const int offset = Between(random, spacing.offsetLeast, spacing.offsetMost);
    trains[2 * crossing] = {"", first, 6 + start / 60, start % 60};
    trains[2 * crossing + 1] = {"", second, 6 + (start + offset) / 60, (start + offset) % 60};
    start += Between(random, spacing.gapLeast, spacing.gapMost);
  }
  // Same minute: the up train first.
  std::stable_sort(trains.begin(), trains.end(), [](const TrainSpec& a, const TrainSpec& b) {
    return a.Hour * 60 + a.Minute < b.Hour * 60 + b.Minute;
  });
  int up = 0, down = 0;
  for (TrainSpec& train : trains)
    train.Code = train.Dir == Direction::Up ? "U1" + std::to_string(++up) : "D2" + std::to_string(++down);
  return trains;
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
