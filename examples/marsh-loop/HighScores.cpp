/*
 * Turns high-score tables into text and back, and enters one finished shift into the file.
 * RecordHighScore drives the rest: it takes the lock, reads the text, has ParseHighScores check it
 * line by line, lets EnterHighScore place the score and writes out what FormatHighScores makes of
 * all the tables. A failure before the write returns early with Problem set, so nothing is written
 * over a table that could not be understood.
 */
#include "HighScores.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <sstream>

#include "framework/FileReplacement.h"
#include "framework/FileSystem.h"

namespace marsh {
using namespace zarn;

namespace {

// The parser compares this line whole, so a changed header makes each existing file count as
// damaged.
constexpr const char* kHeader = "Marsh Loop high scores 1";
// Far larger than a table of every timetable the player could finish.
constexpr std::size_t kFileLimit = 1024 * 1024;
// The table is a text for people too: in the system's line endings. Both are read.
#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif
// Games that end together wait for each other's entry this long at most.
constexpr std::chrono::milliseconds kLockWait{5000};

// The whole word must be a number: from_chars stops at the first character it cannot use, so "58x"
// fails the end test, while an empty word or a value too large for int gives an error.
std::optional<int> Number(const std::string& word) {
  int value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

// Tries the names of the values 0 to count - 1, so the enum must be numbered from 0 without gaps.
// The match is exact, case included.
template <typename Enum>
std::optional<Enum> Named(const std::string& word, int count, const char* (*name)(Enum)) {
  for (int i = 0; i < count; ++i)
    if (word == name(static_cast<Enum>(i))) return static_cast<Enum>(i);
  return std::nullopt;
}

// "1 easy normal 58 2026-12-16 01:50": a table's key, the score and when.
std::optional<std::string> ParseLine(const std::string& line, HighScoreTables& tables) {
  std::istringstream in(line);
  std::string number, level, pace, points, date, time;
  if (!(in >> number >> level >> pace >> points >> date >> time))
    return "it does not hold a timetable, difficulty, pace, score, date and time";
  std::string rest;
  if (in >> rest) return "it holds more than an entry: \"" + rest + "\" follows the time";
  const auto timetable = Number(number);
  if (!timetable) return "\"" + number + "\" is no timetable number";
  const auto scored = Number(points);
  if (!scored) return "\"" + points + "\" is no score";
  HighScoreKey key;
  HighScore score;
  key.Timetable = *timetable;
  score.Score = *scored;
  const auto difficulty = Named<Difficulty>(level, kDifficultyCount, DifficultyName);
  const auto speed = Named<Pace>(pace, kPaceCount, PaceName);
  if (!difficulty || !speed) return "\"" + level + " " + pace + "\" is no difficulty and pace";
  if (key.Timetable < kFirstTimetable || key.Timetable > kLastTimetable) return "there is no timetable " + std::to_string(key.Timetable);
  if (score.Score < 0 || score.Score > kMaximumScore) return "a score of " + std::to_string(score.Score) + " cannot be made";
  key.Level = *difficulty;
  key.Speed = *speed;
  score.When = date + " " + time;
  // The first entry for a key creates its empty table here. The size is tested before adding, so
  // with five kept, a sixth line for one key is refused.
  auto& table = tables[key];
  if (table.size() >= kHighScoresKept) return "its table has more than " + std::to_string(kHighScoresKept) + " entries";
  // Equal scores may follow each other: 58 after 58 passes, 60 after 58 does not. EnterHighScore's
  // search depends on this falling order.
  if (!table.empty() && table.back().Score < score.Score) return "it is out of order";
  table.push_back(score);
  return std::nullopt;
}

}  // namespace

std::string FormatHighScores(const HighScoreTables& tables) {
  std::string text = std::string(kHeader) + kLineEnd;
  // The map groups the lines by key, timetable first, and each table goes out best first, the
  // order ParseLine demands when reading back.
  for (const auto& [key, table] : tables)
    for (const HighScore& score : table)
      text += std::to_string(key.Timetable) + " " + DifficultyName(key.Level) + " " + PaceName(key.Speed) + " " +
              std::to_string(score.Score) + " " + score.When + kLineEnd;
  return text;
}

std::optional<HighScoreTables> ParseHighScores(const std::string& text, std::string& why) {
  std::istringstream in(text);
  std::string line;
  const auto next = [&in, &line] {
    if (!std::getline(in, line)) return false;
    // getline stops at LF, so a CR LF file leaves a CR here that would spoil the comparison with
    // the header.
    if (line.ends_with('\r')) line.pop_back();
    return true;
  };
  if (!next() || line != kHeader) {
    why = "line 1 is not \"" + std::string(kHeader) + "\"";
    return std::nullopt;
  }
  HighScoreTables tables;
  for (int number = 2; next(); ++number) {
    if (const auto wrong = ParseLine(line, tables)) {
      why = "line " + std::to_string(number) + ": " + *wrong;
      return std::nullopt;
    }
  }
  return tables;
}

int EnterHighScore(HighScoreTables& tables, const HighScoreKey& key, const HighScore& score) {
  auto& table = tables[key];
  // The first strictly lower score marks the place, so an equal one goes below those already
  // there: 50 entered into 60, 50, 40 lands at index 2 and returns 3.
  const auto at = std::find_if(table.begin(), table.end(), [&](const HighScore& h) { return h.Score < score.Score; });
  const auto place = static_cast<std::size_t>(at - table.begin());
  // A full table with no lower score gives index 5, which is past the last place kept.
  if (place >= kHighScoresKept) return 0;
  table.insert(at, score);
  if (table.size() > kHighScoresKept) table.pop_back();
  return static_cast<int>(place) + 1;
}

HighScoreRecord RecordHighScore(const std::string& folder, const HighScoreKey& key, const HighScore& score) {
  HighScoreRecord record;
  const std::string path = folder + kHighScoreFileName;
  // A negative score is entered as 0: ParseLine would refuse it at the next reading, and the whole
  // file with it.
  const HighScore entered{std::max(0, score.Score), score.When};
  std::string why;
  // Read, entered and written under the lock beside the table, so that games ending together
  // each find the others' entries.
  std::error_code error;
  const auto lock = TheFileSystem().Lock(path + ".lock", kLockWait, error);
  if (!lock) {
    record.Problem = "The high-score table " + path + " could not be locked against other games (" +
                     FileErrorReason(error) + "). It is left as it is and this shift is not entered.";
    return record;
  }
  HighScoreTables tables;
  FileRead read = TheFileSystem().ReadRegularFile(path, kFileLimit);
  // Text that was read must also parse. A file that exists but could not be read ends the attempt,
  // and with no file the tables stay empty, so this score starts the first one.
  if (read.outcome == FileRead::Outcome::Read) {
    auto parsed = ParseHighScores(read.bytes, why);
    if (!parsed) {
      record.Problem = "The high-score table " + path + " is damaged (" + why +
                       "). It is left as it is and this shift is not entered: move the file away to start a new table.";
      return record;
    }
    tables = std::move(*parsed);
  } else if (std::error_code ignored; std::filesystem::exists(TheFileSystem().PathOf(path), ignored)) {
    record.Problem = "The high-score table " + path + " could not be read: " + read.why + ". It is left as it is.";
    return record;
  }
  record.Place = EnterHighScore(tables, key, entered);
  // Copied after entering, so it holds the new score if that won a place; with Place 0 it shows
  // the scores that kept it out.
  record.Table = tables[key];
  const std::string text = FormatHighScores(tables);
  // A failed write sets only Problem; Place and Table stay filled, so the result can still be
  // shown.
  if (!WriteFileReplacing(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), &why))
    record.Problem = "The high-score table could not be saved to " + path + ": " + why + ".";
  return record;
}

}  // namespace marsh
