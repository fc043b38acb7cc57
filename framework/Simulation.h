// What a simulation built on the framework gives the host that runs it: its screen's shape
// and pacing, and the handlers the host calls from start to end.
#pragma once

#include <string>

#include "framework/KeyEvent.h"
#include "framework/Types.h"

namespace zarn {

// The system object's shape and the program's values, as the simulation asks for them.
struct SimulationSettings {
  std::string Title;        // GameTitle: the window caption and the message form's title
  int Columns = 110;        // the cell grid
  int Rows = 30;            // at least 8: the bottom four rows are the status lines
  int TopMargin = 0;        // pixels above row 1
  int BottomMargin = 0;     // pixels below the last row
  int TickValue = 4;        // ticks to one clock minute
  int FontSize = 12;        // points of the cell font
  std::string SaveExtension = "SAV";
  int ReleaseYear = 2026;
};

// The simulation's side. Every handler runs on the user-interface thread, one at a time: a
// tick never arrives while a handler (and any dialog or wait inside it) is still running.
class Simulation {
 public:
  virtual ~Simulation() = default;

  // TheSystem is made and reset, the window is sized but still hidden: set up the game.
  virtual void Start() = 0;
  // One tick of the game timer; the next follows TheSystem->TickDelay() milliseconds later.
  virtual void Tick() = 0;
  // Draws the whole screen; the host redraws the status lines after it.
  virtual void Paint() = 0;
  // A mouse press inside the cell rows; button 0 left, 1 right, 2 middle.
  virtual void Press(int button, TCell cell) = 0;
  // The mouse button of a press came up; the cell under it, kept inside the grid.
  virtual void Release([[maybe_unused]] int button, [[maybe_unused]] TCell cell) {}
  // The mouse moved onto another cell of the cell rows (with or without a button held).
  virtual void MouseMove([[maybe_unused]] TCell cell) {}
  // Any key went down, with its modifiers: arrows, function keys, keypad keys, Shift alone.
  // It comes before the key's KeyPress, if the key types a character.
  virtual void KeyDown([[maybe_unused]] const zarn::KeyEvent& key) {}
  // A key press as a character of the program's 8-bit set (Windows-1252): letters and digits
  // as typed, Enter 13, Escape 27, Backspace 8, Tab 9. Keys that type no character (arrows,
  // function keys, Shift alone) come only to KeyDown. The character is also recorded in
  // TheSystem: KeyPressed() stays true and Key() returns it until it is read or the next key
  // replaces it, so a simulation may instead poll for keys in Tick.
  virtual void KeyPress([[maybe_unused]] char key) {}
  // The user closes the window: true lets it close (ask "save before leaving?" here).
  virtual bool CanClose() { return true; }
};

}  // namespace zarn
