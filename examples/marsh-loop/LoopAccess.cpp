/*
 * Describes the current screen to a screen reader as named rectangles of cells. NameScreen picks
 * the live rows, gathers either the single help area or the line, buttons and board, and hands the
 * list over in one call. The helpers only append to that list, reading the game's state afresh
 * each time, so descriptions such as "at danger" are right only if it runs again after a change.
 */
#include "LoopAccess.h"

#include <array>
#include <string>
#include <vector>

#include "framework/AccessibleScreen.h"
#include "framework/System.h"

namespace marsh {
using namespace zarn;

namespace {

using zarn::AccessibleArea;
using zarn::AreaRole;

// Indexed by the signal's number, so the order must follow the Signal enum; otherwise a signal is
// read out under another's name.
constexpr std::array<const char*, 8> kSignalNames{
    "Westby starting signal",         "Marsh Loop up home signal",   "Marsh Loop up main starting signal",
    "Marsh Loop up loop starting signal", "Eastholm starting signal", "Marsh Loop down home signal",
    "Marsh Loop down main starting signal", "Marsh Loop down loop starting signal"};

AccessibleArea Area(AreaRole role, std::string name, std::string description, TCell first, TCell last) {
  AccessibleArea area;
  area.Role = role;
  area.Name = std::move(name);
  area.Description = std::move(description);
  area.First = first;
  area.Last = last;
  return area;
}

AccessibleArea OneCell(std::string name, std::string description, TCell cell) {
  return Area(AreaRole::Button, std::move(name), std::move(description), cell, cell);
}

void AddLine(const LoopLine& game, std::vector<AccessibleArea>& areas) {
  areas.push_back(Area(AreaRole::Region, "The line", "", {1, 6}, {TheSystem->ScreenSize().Column, 13}));
  for (const Signal s : kSignals)
    areas.push_back(OneCell(kSignalNames[static_cast<int>(s)], game.SignalClear(s) ? "clear" : "at danger", SignalCell(s)));
  for (const PointsEnd end : {kWestPoints, kEastPoints}) {
    std::string lie = game.PointsRoad(end) == kLoopRoad ? "set for the loop" : "set for the main road";
    // Replaces the road found above, so points in motion are not announced as set for either one.
    if (game.PointsMoving(end)) lie = "moving";
    areas.push_back(OneCell(end == kWestPoints ? "West points" : "East points", lie, PointsCell(end)));
  }
  for (const Direction d : {Direction::Up, Direction::Down}) {
    const TCell at = PlatformCell(d);
    // Last is part of the area, hence the - 1: the platform covers exactly kPlatformWidth cells.
    areas.push_back(Area(AreaRole::Button, d == Direction::Up ? "Westby platform" : "Eastholm platform",
                         "describe the train offered", at, {at.Column + kPlatformWidth - 1, at.Row}));
  }
}

void AddButtons(const ScreenState& screen, std::vector<AccessibleArea>& areas) {
  for (int b = 0; b < kButtonCount; ++b) {
    const auto button = static_cast<Button>(b);
    const TCell at = ButtonCell(button);
    // Ten cells in one row, from at.Column to at.Column + 9.
    areas.push_back(Area(AreaRole::Button, ButtonCaption(button, screen), std::string("key ") + ButtonKey(button), at,
                         {at.Column + 9, at.Row}));
  }
}

}  // namespace

void NameScreen(const LoopLine& game, const ScreenState& screen) {
  zarn::AccessibleScreen& accessible = TheSystem->Accessible();
  // The first status line carries the running clock: only messages, the log and the hint
  // are news.
  accessible.SetLiveRows(MessageRow, LastRow);
  std::vector<AccessibleArea> areas;
  if (screen.help) {
    // While help is shown, everything above the status lines is one button, and none of the line's
    // areas are offered.
    areas.push_back(Area(AreaRole::Button, "Back to the line", "any key", {1, 1}, {TheSystem->ScreenSize().Column, FirstStatusRow - 1}));
  } else {
    AddLine(game, areas);
    AddButtons(screen, areas);
    const TCell board = BoardCell();
    // Spans kTrainCount + 1 rows, from the board's first row down.
    areas.push_back(Area(AreaRole::Region, "Board of booked trains", "", board,
                         {TheSystem->ScreenSize().Column, board.Row + kTrainCount}));
  }
  accessible.SetAreas(std::move(areas));
}

}  // namespace marsh
