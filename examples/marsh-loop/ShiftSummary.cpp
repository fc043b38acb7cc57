/*
 * Builds the closing text of a shift from the state of the game. One part only reads the game and
 * explains the score line by line; the other also records the result, so calling it again would
 * enter the shift again. The first ends with a line break and the second opens with one, which
 * leaves a blank line between them when they are joined.
 */
#include "ShiftSummary.h"

#include <algorithm>
#include <ctime>

#include "HighScores.h"
#include "framework/UserData.h"

namespace marsh {
using namespace zarn;

namespace {

// The list form does not wrap its lines: long ones are broken at blanks to fit its width.
constexpr std::size_t kListingWidth = 72;

// Breaks only at blanks, so a word longer than the width stands whole on its own line. With 70
// characters in the line, a word of two makes 73 with its blank and starts a new one. The last
// line gets no line end; the caller adds it.
std::string Wrapped(const std::string& text) {
  std::string lines, line;
  std::size_t at = 0;
  while (at < text.size()) {
    // With no blank left, find gives npos; the clamp to the text's size takes the last word and
    // lets the loop end.
    const std::size_t blank = std::min(text.find(' ', at), text.size());
    const std::string word = text.substr(at, blank - at);
    if (!line.empty() && line.size() + 1 + word.size() > kListingWidth) {
      lines += line + "\r\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    at = blank + 1;
  }
  return lines + line;
}

// Empty when the local time cannot be had.
std::string Now() {
  const std::time_t now = std::time(nullptr);
  char text[32] = "";
  if (const std::tm* local = std::localtime(&now)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", local);
  return text;
}

}  // namespace

std::string ScoreExplained(const LoopLine& game) {
  std::string text;
  for (int t = 0; t < kTrainCount; ++t) {
    const TrainSpec& spec = game.Train(t);
    text += spec.Code + " " + ClockText(ClockMinutes(spec.Hour, spec.Minute)) + " " + kFirstStation(spec.Dir) + ": ";
    if (game.Train(t).Goods) text += "goods, ";
    if (game.StateOf(t) != TrainState::Arrived) {
      text += "not through, 0\r\n";
      continue;
    }
    const int late = game.MinutesLate(t);
    // Four minutes late gives 6; from ten minutes on a train gives 0, never less.
    text += (late == 0 ? std::string("on time") : std::to_string(late) + " min late") + ", " +
            std::to_string(std::max(0, kArrivalPoints - late)) + "\r\n";
  }
  const int wrong = game.WrongDescriptions();
  if (wrong > 0)
    text += std::to_string(wrong) + " wrong description" + (wrong > 1 ? "s" : "") + ", -" +
            std::to_string(wrong * kWrongDescriptionPenalty) + "\r\n";
  const int refused = game.RefusedMoves();
  if (refused > 0)
    text += std::to_string(refused) + " refused move" + (refused > 1 ? "s" : "") + ", -" +
            std::to_string(refused * kRefusedMovePenalty) + "\r\n";
  // The total is the game's own, not a sum of the lines above, so both must follow the same rules.
  return text + "Score: " + std::to_string(game.Score()) + " of " + std::to_string(kMaximumScore) + ".\r\n" +
         Wrapped("10 for each train through, less a point a minute after its booked arrival; 3 off for each "
                 "wrong description, 1 for each move the line refused.") + "\r\n";
}

// The shift entered in its table, and the table as the end of the summary.
std::string HighScoresAfter(const LoopLine& game) {
  bool anyLeft = false;
  // Relies on the order of TrainState: whatever comes after Offered counts as having left.
  for (int t = 0; t < kTrainCount; ++t) anyLeft |= game.StateOf(t) > TrainState::Offered;
  if (!anyLeft) return "\r\nNo train left its station: the shift is not entered in the high scores.";
  const std::string folder = UserDataFolder(kDataFolderName);
  if (folder.empty()) return "\r\nHigh scores are not kept: there is no folder for your data.";
  const HighScoreKey key{game.Schedule().Number, game.Schedule().Level, game.CurrentPace()};
  const HighScoreRecord record = RecordHighScore(folder, key, {game.Score(), Now()});
  if (!record.Problem.empty()) return "\r\n" + Wrapped(record.Problem);
  std::string text = "\r\nBest shifts, " + TimetableName(game.Schedule()) + " at the " + PaceName(key.Speed) + " pace:\r\n";
  // Place counts from 1, the index from 0: index 2 is marked when Place is 3.
  for (std::size_t i = 0; i < record.Table.size(); ++i)
    text += std::to_string(i + 1) + ". " + std::to_string(record.Table[i].Score) + "  " + record.Table[i].When +
            (static_cast<int>(i) + 1 == record.Place ? "  this shift" : "") + "\r\n";
  return text;
}

}  // namespace marsh
