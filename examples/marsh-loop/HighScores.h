// The best shifts, a table for each timetable and pace, kept as a small text file in the
// player's data folder. A table the game cannot read is never overwritten: the player is told
// and the file stays as it is.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Timetable.h"

namespace marsh {

struct HighScore {
  int Score = 0;
  std::string When;  // "2026-12-16 01:50"
};

// Which table: the timetable, its difficulty and the pace.
struct HighScoreKey {
  int Timetable = kFirstTimetable;
  Difficulty Level = Difficulty::Easy;
  Pace Speed = Pace::Normal;
  auto operator<=>(const HighScoreKey&) const = default;
};

// Each table keeps this many, best first; equal scores keep the earlier shift first.
inline constexpr std::size_t kHighScoresKept = 5;
inline constexpr const char* kHighScoreFileName = "highscores.txt";

using HighScoreTables = std::map<HighScoreKey, std::vector<HighScore>>;

// The file's text and back. Parsing says which line is wrong and why.
std::string FormatHighScores(const HighScoreTables& tables);
std::optional<HighScoreTables> ParseHighScores(const std::string& text, std::string& why);

// Enters the score; its place in its table from 1, or 0 when it is not among the best.
int EnterHighScore(HighScoreTables& tables, const HighScoreKey& key, const HighScore& score);

// What recording a shift gave: the table for display and the place, or a message saying why
// the table was not kept (a damaged or unreadable file, left untouched; a failed write).
struct HighScoreRecord {
  std::vector<HighScore> Table;
  int Place = 0;
  std::string Problem;
};
// Reads the table file in the folder (none yet: empty tables), enters the score and writes the
// file back with the careful writer.
HighScoreRecord RecordHighScore(const std::string& folder, const HighScoreKey& key, const HighScore& score);

}  // namespace marsh
