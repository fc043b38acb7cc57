/*
 * Draws the line's state as coloured text at fixed cells and turns a pressed cell or key back into
 * the control it stands for. DrawScreen repaints from the game and the ScreenState on each call
 * and changes neither, so the picture follows from those two alone, apart from the sound setting,
 * which TheSystem gives. It paints in layers, track first and trains after the signals, because
 * later text overwrites earlier text in the same cell. ControlAt uses the same cell functions as
 * the drawing, so moving a signal, points, platform or button there moves both its picture and the
 * place that answers.
 */
#include "LoopScreen.h"

#include <algorithm>
#include <array>

#include "framework/Shortcuts.h"
#include "framework/Sound.h"

namespace marsh {
using namespace zarn;

namespace {

// Colours, 0x00BBGGRR.
constexpr TColour kTrack = 0x808080;
constexpr TColour kDanger = 0x0000FF;
constexpr TColour kClear = 0x00D000;
// Blue is the high byte and red the low one, so 0x55FFFF is yellow and 0xFFFF55 is cyan, the
// colours the help text names for up and down trains.
constexpr TColour kUpTrain = 0x55FFFF;
constexpr TColour kDownTrain = 0xFFFF55;
constexpr TColour kHeading = 0xFFFFFF;
constexpr TColour kBlack = 0x000000;

// The diagram's rows and columns.
constexpr int kLoopRow = 8, kMainRow = 10, kLabelRow = 12;
// Both sections are 28 cells wide, so the same progress moves a train equally far in either. They
// lie between the signals at columns 11 and 42 in the west, 69 and 100 in the east, so a train
// running in a section covers no signal.
constexpr int kWestSectionFirst = 13, kWestSectionLast = 40;
constexpr int kEastSectionFirst = 71, kEastSectionLast = 98;
constexpr int kLoopFirst = 46, kLoopLast = 65;
constexpr int kButtonRow = 15, kKeyRow = 16;
constexpr int kArrowBelowRow = 11, kArrowAboveRow = 7, kPointsLieRow = 13;
constexpr int kBoardRow = 18;

// Indexed by the Signal's number, so the order has to follow that enum. A signal moved here takes
// its arrow and its pressable cell with it, and for those DrawRoute uses, the ends of the green
// route.
constexpr std::array<TCell, 8> kSignalCells{{
    {11, kMainRow}, {42, kMainRow}, {63, kMainRow}, {63, kLoopRow},
    {100, kMainRow}, {69, kMainRow}, {48, kMainRow}, {48, kLoopRow},
}};
constexpr std::array<const char*, kButtonCount> kButtonCaptions{
    "PAUSE", "SAVE", "LOAD", "REGISTER", "LOG", "PACE", "SOUND", "HELP", "NEW SHIFT", "QUIT"};
// Captions and keys are both indexed by the Button's number and must keep that enum's order. The
// keys have to differ, as ButtonOfKey takes the first match: LOG answers to G because L is LOAD,
// and PACE to A because P is PAUSE.
constexpr std::array<char, kButtonCount> kButtonKeys{'P', 'S', 'L', 'R', 'G', 'A', 'O', 'H', 'N', 'Q'};
constexpr int kButtonWidth = 11;
constexpr TColour kPointsLie = 0x55FFFF;

int Index(Signal s) { return static_cast<int>(s); }

void Text(int column, int row, TColour colour, const std::string& text) {
  TheSystem->GotoCell(column, row);
  WriteColoured(colour, text);
}

// A status line, filled to the width so that nothing of an older text stays.
void StatusLine(int index, const std::string& text) {
  // Too long a text is cut to the screen's width and a short one padded. The padding is what wipes
  // the old text, since DrawScreen clears just the rows above FirstStatusRow.
  const int width = TheSystem->ScreenSize().Column;
  std::string line = text.substr(0, width);
  line.resize(width, ' ');
  SetNormalColours();
  WriteAt(1, FirstStatusRow + index, line);
}

// A goods train trails its wagons: =U12> and <D21=.
std::string TrainLabel(const LoopLine& game, int train) {
  const bool up = game.Train(train).Dir == Direction::Up;
  const std::string code = game.Described(train) ? game.Train(train).Code : "???";
  const std::string wagons = game.Train(train).Goods ? "=" : "";
  return up ? wagons + code + ">" : "<" + code + wagons;
}

TColour TrainColour(const LoopLine& game, int train) {
  return game.Train(train).Dir == Direction::Up ? kUpTrain : kDownTrain;
}

// Rests on the enum's order: the up signals must stand before the down ones, with
// LoopStarterUpLoop the last of them.
bool UpSignal(Signal s) { return s <= Signal::LoopStarterUpLoop; }

// The booked time is cut to a whole number just as DrawBoard does for the Leaves column, so a
// train turns ready when the clock reaches the time shown there. The board text and the platform
// colours both ask here and so agree.
bool ReadyToLeave(const LoopLine& game, int train) {
  return game.StateOf(train) == TrainState::Offered && game.Described(train) &&
         game.Clock() >= static_cast<int>(game.State().Times[train].TimeValue());
}

// A cleared home signal's route, green from the signal into the road the train will take.
void DrawRoute(const LoopLine& game) {
  for (int t = 0; t < kTrainCount; ++t) {
    if (game.StateOf(t) != TrainState::FirstSection || !game.SignalCleared(t)) continue;
    const bool up = game.Train(t).Dir == Direction::Up;
    // The route runs left to right whichever way the train goes, and stops one cell short of the
    // signal at either end. For an up train that is columns 43 to 62, for a down train 49 to 68.
    const int from = up ? SignalCell(Signal::LoopHomeUp).Column + 1 : SignalCell(Signal::LoopStarterDownMain).Column + 1;
    const int to = up ? SignalCell(Signal::LoopStarterUpMain).Column - 1 : SignalCell(Signal::LoopHomeDown).Column - 1;
    if (game.RoadOf(t) == kMainRoad) {
      Text(from, kMainRow, kClear, std::string(to - from + 1, '='));
      continue;
    }
    // On the loop road the main line turns green just between the home signal and the points, then
    // the slant and the whole loop. For an up train these are columns 43 to 45, the slant at 46,
    // and 47 to 64 on the loop row.
    const int points = up ? kLoopFirst : kLoopLast;
    Text(up ? from : points + 1, kMainRow, kClear, std::string(up ? points - from : to - points, '='));
    Text(points, kLoopRow + 1, kClear, up ? "/" : "\\");
    Text(kLoopFirst + 1, kLoopRow, kClear, std::string(kLoopLast - kLoopFirst - 1, '='));
  }
}

void DrawTrack(const LoopLine& game) {
  Text(2, kMainRow, kTrack, std::string(109, '-'));
  Text(kLoopFirst + 1, kLoopRow, kTrack, std::string(kLoopLast - kLoopFirst - 1, '-'));
  // The slant turns white as soon as the points are set for the loop, even while they still move,
  // because PointsRoad then tells the road they are moving to, as the text below words it.
  const bool westLoop = game.PointsRoad(kWestPoints) == kLoopRoad;
  const bool eastLoop = game.PointsRoad(kEastPoints) == kLoopRoad;
  Text(kLoopFirst, kLoopRow + 1, westLoop ? kHeading : kTrack, "/");
  Text(kLoopLast, kLoopRow + 1, eastLoop ? kHeading : kTrack, "\\");
  // Goes over the grey track but before the points, whose cells at columns 45 and 66 lie within a
  // green route and would lose their X. The signals a route runs over are put back by DrawSignals.
  DrawRoute(game);
  for (PointsEnd end : {kWestPoints, kEastPoints}) {
    const TCell at = PointsCell(end);
    // Yellow when they lie still, light red while they move: the count's own colour.
    Text(at.Column, at.Row, game.State().Points[end].StateColour(), "X");
    const std::string lie = std::string(game.PointsMoving(end) ? "moving to " : "set for ") +
                            (game.PointsRoad(end) == kLoopRoad ? "loop" : "main") + (game.PointsLocked(end) ? ", locked" : "");
    // The west text begins 12 cells left of its points, at column 33. The longest wording, 22
    // characters, then ends at column 54, clear of the east text that begins at 64.
    Text(end == kWestPoints ? at.Column - 12 : at.Column - 2, kPointsLieRow, kPointsLie, lie);
  }
  Text(2, kLabelRow, kHeading, "WESTBY");
  Text(51, kLabelRow, kHeading, "MARSH LOOP");
  Text(kWestSectionFirst + 8, kLabelRow, kTrack, "single line 2 mi");
  Text(kEastSectionFirst + 8, kLabelRow, kTrack, "single line 2 mi");
  Text(102, kLabelRow, kHeading, "EASTHOLM");
}

void DrawSignals(const LoopLine& game) {
  for (Signal s : kSignals) {
    const TCell at = SignalCell(s);
    const TColour aspect = game.SignalClear(s) ? kClear : kDanger;
    Text(at.Column, at.Row, aspect, "O");
    // Which way it reads: under a signal on the main line, over one on the loop.
    Text(at.Column, at.Row == kLoopRow ? kArrowAboveRow : kArrowBelowRow, aspect, UpSignal(s) ? ">" : "<");
  }
}

int SectionColumn(Section section, Direction d, double progress, int width) {
  const int first = section == kWestSection ? kWestSectionFirst : kEastSectionFirst;
  const int last = section == kWestSection ? kWestSectionLast : kEastSectionLast;
  // The label's own width comes off the room to move, so the whole label stays inside the section
  // for a progress from 0 to 1. A 4-cell label in the west section has 24 steps: at 0.5 it stands
  // 12 along, at column 25 in either direction, and at 1 an up train fills columns 37 to 40.
  const int span = last - first + 1 - width;
  const int along = static_cast<int>(progress * span + 0.5);
  // The column is the label's left end in both directions. A down train starts with its right end
  // on the section's last cell and moves left.
  return d == Direction::Up ? first + along : last - width + 1 - along;
}

void DrawTrains(const LoopLine& game) {
  // One entry for each direction, indexed by its number. The lowest-numbered offered train holds
  // the platform, and the next one appears once that train is no longer Offered.
  std::array<bool, 2> platformShown{};
  for (int t = 0; t < kTrainCount; ++t) {
    const Direction d = game.Train(t).Dir;
    const std::string label = TrainLabel(game, t);
    switch (game.StateOf(t)) {
      case TrainState::Offered: {
        if (platformShown[static_cast<int>(d)]) break;  // the next waits behind the first
        platformShown[static_cast<int>(d)] = true;
        // White: describe it; its colour: described, waiting for its time; its colour behind
        // it: its time has come, clear its signal.
        const TCell at = PlatformCell(d);
        if (ReadyToLeave(game, t)) {
          TheSystem->SetColours(TrainColour(game, t), kBlack);
          WriteAt(at.Column, at.Row, label);
          SetNormalColours();
        } else {
          Text(at.Column, at.Row, game.Described(t) ? TrainColour(game, t) : kHeading, label);
        }
        break;
      }
      case TrainState::FirstSection:
      case TrainState::SecondSection: {
        // The dereference relies on SectionOf having a value in both running states, so no other
        // state may share this case.
        const Section section = *game.SectionOf(t);
        Text(SectionColumn(section, d, game.Progress(t), static_cast<int>(label.size())), kMainRow, TrainColour(game, t), label);
        break;
      }
      case TrainState::AtLoop:
        // An up label is set by its right end, so that 4 or 5 cells alike end at column 61, two
        // short of the starter at 63. A down label begins at 51, right of the starter at 48.
        Text(d == Direction::Up ? 62 - static_cast<int>(label.size()) : 51, game.RoadOf(t) == kLoopRoad ? kLoopRow : kMainRow,
             TrainColour(game, t), label);
        break;
      // Trains that are due or have arrived stand nowhere on the diagram; the board still lists
      // them.
      default:
        break;
    }
  }
}

void DrawButtons(const ScreenState& screen) {
  for (int b = 0; b < kButtonCount; ++b) {
    const TCell at = ButtonCell(static_cast<Button>(b));
    SetHighlightColours();
    // A button is 10 cells wide with a blank cell before the next one.
    std::string caption = ButtonCaption(static_cast<Button>(b), screen);
    // Captions must fit the 10 cells. PAUSE gets 2 blanks before it and NEW SHIFT none; a caption
    // of 12 would make the pad -1, which std::string takes as a huge count and throws.
    const int pad = (kButtonWidth - 1 - static_cast<int>(caption.size())) / 2;
    caption = std::string(pad, ' ') + caption;
    caption.resize(kButtonWidth - 1, ' ');
    WriteAt(at.Column, at.Row, caption);
    SetNormalColours();
    Text(at.Column + (kButtonWidth - 1) / 2 - 1, kKeyRow, kTrack, std::string("[") + kButtonKeys[b] + "]");
  }
  SetNormalColours();
}

std::string StateText(const LoopLine& game, int t) {
  switch (game.StateOf(t)) {
    case TrainState::Due: return "due";
    case TrainState::Offered:
      // Follows the order of the player's work: describing comes first, so a train whose time has
      // come still asks for its description until it has one.
      if (!game.Described(t)) return "offered: describe it";
      return ReadyToLeave(game, t) ? "ready: clear its signal" : "waiting for its time";
    case TrainState::FirstSection: return "running to Marsh Loop";
    case TrainState::AtLoop: return "standing at Marsh Loop";
    case TrainState::SecondSection: return std::string("running to ") + kLastStation(game.Train(t).Dir);
    case TrainState::Arrived: return "arrived";
  }
  return "";
}

void DrawBoard(const LoopLine& game) {
  Text(3, kBoardRow, kHeading, "Train  Kind       From       To         Leaves  Arrives  Now");
  for (int t = 0; t < kTrainCount; ++t) {
    const TrainSpec& spec = game.Train(t);
    char line[112];
    // Each column's width plus the blank after it matches the heading's spacing, so the two
    // strings have to change together. The last column's 24 cells hold the longest state, "ready:
    // clear its signal", at 23. A longer line would be cut to the buffer, not overrun it.
    std::snprintf(line, sizeof line, "%-6s %-10s %-10s %-10s %-7s %-8s %-24s", spec.Code.c_str(),
                  spec.Goods ? "goods" : "passenger", kFirstStation(spec.Dir), kLastStation(spec.Dir),
                  ClockText(static_cast<int>(game.State().Times[t].TimeValue())).c_str(),
                  ClockText(game.BookedArrival(t)).c_str(), StateText(game, t).c_str());
    Text(3, kBoardRow + 1 + t, game.StateOf(t) == TrainState::Arrived ? kTrack : TrainColour(game, t), line);
  }
}

void DrawStatus(const LoopLine& game, const ScreenState& screen) {
  std::string first = " " + ClockText(game.Clock()) + "   Score " + std::to_string(game.Score()) + " of " +
                      std::to_string(kMaximumScore) + "   Through " + std::to_string(game.ArrivedCount()) + " of " +
                      std::to_string(kTrainCount) + "   Pace " + PaceName(game.CurrentPace()) + "   Sound " +
                      (TheSystem->SoundOn() ? "on" : "off") + "   " + TimetableName(game.Schedule());
  // The first that holds wins: a shift that is over says so even if it is also paused, and one
  // waiting to start does not show as paused.
  if (game.Over()) first += "   SHIFT OVER";
  else if (screen.starting) first += "   WAITING TO START";
  else if (screen.paused) first += "   PAUSED";
  StatusLine(0, first);
  const auto log = game.Log();
  // An empty log gives a blank line, as back() on an empty log is undefined. Index 1 of the status
  // lines is not written here.
  StatusLine(2, log.empty() ? "" : " " + log.back());
  StatusLine(3, " " + screen.hint);
}

}  // namespace

TCell SignalCell(Signal signal) { return kSignalCells[Index(signal)]; }
TCell PointsCell(PointsEnd end) { return {end == kWestPoints ? 45 : 66, kMainRow}; }
TCell PlatformCell(Direction d) { return {d == Direction::Up ? 4 : 104, kMainRow}; }
TCell ButtonCell(Button button) { return {2 + static_cast<int>(button) * kButtonWidth, kButtonRow}; }
TCell BoardCell() { return {3, kBoardRow}; }

std::string ButtonCaption(Button button, const ScreenState& screen) {
  // GO ON is as long as PAUSE, so the caption stays in place when it changes.
  if (button == Button::Pause && screen.paused) return "GO ON";
  return kButtonCaptions[static_cast<int>(button)];
}

char ButtonKey(Button button) { return kButtonKeys[static_cast<int>(button)]; }

// Small letters count as capitals: 'g' becomes 'G', the fifth key, and gives Log. The keys D and T
// that the start screen offers belong to no button and give nothing here.
std::optional<Button> ButtonOfKey(char key) {
  if (key == ' ') return Button::Pause;
  const char upper = key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
  for (int b = 0; b < kButtonCount; ++b)
    if (kButtonKeys[b] == upper) return static_cast<Button>(b);
  return std::nullopt;
}

// The pace, difficulty and timetable are read at each call, so a change shows at the next drawing.
// These 16 lines fill rows 1 to 16 and the board's heading stands on row 18, so there is room for
// one line more.
std::vector<std::string> StartLines(const LoopLine& game) {
  return {
      "MARSH LOOP",
      "",
      "You are the signaller at Marsh Loop, the passing loop on the single line from Westby to Eastholm.",
      "Six trains are booked between 06:00 and 07:30: describe each one as it is offered, set the points and",
      "clear the signals so that the trains pass each other at the loop and arrive on time. Easy timetables",
      "are crossings of passenger trains; hard ones bring slow goods trains to be crossed and overtaken.",
      "",
      "TO BEGIN: press any key or click. The clock stands still until you do.",
      "",
      "Before you begin:  A pace (now " + std::string(PaceName(game.CurrentPace())) + ")   D difficulty (now " +
          DifficultyName(game.Schedule().Level) + ")   type a number: that timetable",
      "                   T the timetable of the day   N a new one   L load a saved game   H help   Q quit",
      "During the shift:  P or Space pause, S save, L load, R register, G log, A pace, O sound, H help,",
      "                   N new shift, Q quit. Escape closes a window.",
      "Click a train at a platform to describe it, a signal O to clear it, the points X to change them.",
      "",
      "The trains of " + TimetableName(game.Schedule()) + ":",
  };
}

std::vector<std::string> HelpLines() {
  return {
      "HOW TO PLAY MARSH LOOP",
      "",
      "Six trains run over one single line with a passing loop at Marsh Loop. Up trains (yellow) run from",
      "Westby to Eastholm, down trains (cyan) back. Get each one to its last station by its booked arrival.",
      "1. A train is offered at its first station 2 minutes before its booked time, with a bell.",
      "   Click it (?""?""?> at Westby, <?""?""? at Eastholm) and choose its code: the board shows which train is due.",
      "2. Click its starting signal O to send it. It may not leave before its booked time, and only into an",
      "   empty section of single line.",
      "3. Before it reaches Marsh Loop, set the points X at that end for its road (the main road, or the loop",
      "   when the main road is taken), then clear the loop's home signal. A cleared route shows green ===.",
      "4. At the loop, set the points at the far end for its road and clear the signal ahead of it.",
      "Goods trains (=U12> or <D21=) take twice as long over each section. A passenger train booked behind a",
      "goods train overtakes it at the loop: hold the goods train there until the passenger train is through.",
      "",
      "Score: each train through scores 10, less a point for each minute after its booked arrival (the board's",
      "Arrives column). A wrong description costs 3 points, a move the line refuses 1 (a signal or points",
      "clicked when they cannot be worked). The score can go below 0. The shift ends at 07:30 or when every",
      "train is through. Trains sent in from both ends with the loop full lock each other: keep a road at the",
      "loop free for every train you send.",
      "Colours: signal O red at danger, green clear; the > or < beside it shows which way it reads. Points X",
      "yellow when still, red while moving; the line under them says how they lie. At a platform: white ???,",
      "describe it; in its colour, waiting for its time; on its colour, ready: clear its signal.",
      "",
      "Keys: P or Space pause, S save, L load, R register, G log, A pace (slow, normal, fast), O sound,",
      "H help, N new shift, Q quit. Escape closes a window. Pausing stops the railway and your moves.",
      "Press any key or click to go back to the line.",
  };
}

void DrawScreen(const LoopLine& game, const ScreenState& screen) {
  for (int row = 1; row < FirstStatusRow; ++row) TheSystem->ClearRow(row);
  // Help is looked at first, so it can be opened over the start screen, which shows again once
  // help is closed.
  if (screen.help || screen.starting) {
    int row = 1;
    for (const std::string& line : screen.help ? HelpLines() : StartLines(game)) {
      Text(2, row, row == 1 || line.starts_with("TO BEGIN") ? kHeading : kTrack, line);
      ++row;
    }
    if (!screen.help) DrawBoard(game);
    SetNormalColours();
    DrawStatus(game, screen);
    return;
  }
  Text(2, 1, kHeading, "MARSH LOOP");
  Text(14, 1, kTrack, "Signal the trains over the single line; let them pass at the loop.");
  Text(2, 3, kTrack, "Click a train waiting at a platform to describe it, a signal O to clear it, the points X to");
  Text(2, 4, kTrack, "change them. Set the points before you clear a signal over them. H or HELP explains the rules.");
  // The order matters here: signals go over the track and any green route, and trains over both.
  DrawTrack(game);
  DrawSignals(game);
  DrawTrains(game);
  DrawButtons(screen);
  DrawBoard(game);
  SetNormalColours();
  DrawStatus(game, screen);
}

// Looks at the cell alone and not at what is shown, so it gives the same answer while the help or
// start screen covers the line. The caller has to tell those cases apart.
std::optional<Control> ControlAt(TCell cell) {
  for (Signal s : kSignals)
    if (SignalCell(s) == cell) return Control{Control::SignalLever, Index(s)};
  for (PointsEnd end : {kWestPoints, kEastPoints})
    if (PointsCell(end) == cell) return Control{Control::PointsLever, end};
  for (Direction d : {Direction::Up, Direction::Down}) {
    const TCell at = PlatformCell(d);
    // The full width answers whether or not a train stands there: columns 4 to 8 at the west end
    // and 104 to 108 at the east, which keeps clear of the signals at 11 and 100.
    if (cell.Row == at.Row && cell.Column >= at.Column && cell.Column < at.Column + kPlatformWidth)
      return Control{Control::Platform, static_cast<int>(d)};
  }
  for (int b = 0; b < kButtonCount; ++b) {
    const TCell at = ButtonCell(static_cast<Button>(b));
    // The blank cell between buttons belongs to neither: PAUSE answers in columns 2 to 11, column
    // 12 gives nothing and SAVE begins at 13. The key names on the row below do not answer.
    if (cell.Row == at.Row && cell.Column >= at.Column && cell.Column < at.Column + kButtonWidth - 1)
      return Control{Control::Key, b};
  }
  return std::nullopt;
}

}  // namespace marsh
