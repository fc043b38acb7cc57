// The host that runs a simulation on a main form: it makes the system object to the
// simulation's settings, hands it the form's paints and presses, drives its ticks through
// the game timer, and takes everything down in order. Plain C++: the platform supplies the
// form, the timer and the event loop.
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "framework/Form.h"
#include "framework/Simulation.h"
#include "framework/System.h"
#include "framework/ProgramStart.h"

namespace zarn {

class TBerthInput;
class TQueryDialog;

// The program's values from its own path and the settings: ProgramDir, ProgramName (upper
// case), SaveExtension (cut to 4), ReleaseYear, GameTitle and IsNTPlatform.
void SetSimulationProgramValues(const SimulationSettings& settings, const std::string& executablePath,
                                std::optional<unsigned> kernelMajorVersion);

class SimulationHost final : public FormEvents {
 public:
  // Makes TheSystem on the hidden window with the settings' grid, margins and tick value,
  // resets it and sizes the window to the grid in the cell font; makes the query dialog and
  // the berth input (QueryDialog, BerthInput) owned by the window. Throws EZarnFatalExcept,
  // before anything is made, when the grid cannot hold the status lines. A cell font that
  // could not be used shows as a CellWidth of 0; the caller checks it.
  SimulationHost(Form& window, const SimulationSettings& settings);
  // Detaches the timer (its owner stops it), frees the simulation, the dialogs and the system
  // object, in that order.
  ~SimulationHost() override;
  SimulationHost(const SimulationHost&) = delete;
  SimulationHost& operator=(const SimulationHost&) = delete;

  // The timer behind TheSystem->GameTimer(); it must outlive the host or be detached (null).
  void AttachGameTimer(GameTimerControl* timer);
  // Takes the simulation and runs its Start; EZarnFatalExcept when there is none.
  void Start(std::unique_ptr<Simulation> simulation);

  // Start, Tick, Press and CanClose report an EZarnRuntimeExcept of the simulation through
  // the message form.
  // What the game timer calls each time it fires: one tick of the simulation, unless one of
  // its handlers is still running (a dialog or a wait inside it); the result is the wait in
  // milliseconds until the next tick.
  int TimerFired();
  // Whether the window may close: the simulation's answer. While a handler runs (a wait or a
  // modal form inside it) the request is kept, the answer is false, and the question is asked
  // as soon as the handler has returned; a yes then ends the event loop (Terminate).
  bool CanClose();
  // TheApplication().RequestClose() while this host runs: as the close box, with the same
  // question; a yes ends the event loop.
  void RequestClose();

  void FormPaint() override;
  // A press on the cell rows is recorded (RecordClick) and handed to the simulation's Press;
  // the record is taken (ClearClick) when Press returns.
  void FormMouseDown(int button, int x, int y) override;
  // A key is stored in TheSystem (SetKey) and handed to the simulation's KeyPress; it stays
  // stored until the simulation reads it (Key) or the next key replaces it, so a simulation
  // that polls KeyPressed in Tick sees it too.
  // While a handler runs (a wait or a modal form inside it), a press or key is recorded at
  // once and kept; each is handed on, in the order it came, once that handler has returned.
  // Key downs, releases and moves are kept the same way (of moves in a row, the last).
  // The simulation is never entered again in the middle of its own handler.
  void FormKeyPress(char key) override;
  void FormKeyDown(const zarn::KeyEvent& key) override;
  // The release of a press that reached the simulation, at the cell under it (kept inside the
  // grid); a release whose press was outside the cell rows is not handed on.
  void FormMouseUp(int button, int x, int y) override;
  // A move onto another cell of the cell rows goes to the simulation's MouseMove.
  void FormMouseMove(int x, int y) override;

  Simulation* Running() const { return simulation_.get(); }

 private:
  // Marks a handler of the simulation as running for as long as it lives.
  class Busy;
  // Runs a handler of the simulation marked busy; an EZarnRuntimeExcept out of it is shown
  // in the message form (ShowException) and the simulation goes on.
  template <typename Handler>
  void Run(Handler handler);
  // What came while a handler ran, handed on in order once it has returned.
  struct Pending {
    enum class Kind { Press, Key, Close, KeyDown, Release, Move } kind;
    int button = 0, x = 0, y = 0;
    char key = 0;
    zarn::KeyEvent keyDown{};
  };
  void HandPress(int button, int x, int y);
  void HandKey(char key);
  void HandKeyDown(const zarn::KeyEvent& key);
  void HandRelease(int button, int x, int y);
  void HandMove(int x, int y);
  // The cell of a pixel, kept inside the grid.
  TCell GridCell(int x, int y) const;
  void Keep(Pending input);
  void DeliverPending();
  // The simulation's answer to leaving, and the end of the event loop on a yes.
  void CloseIfAllowed();
  // The simulation's CanClose, with the query dialog it asks in standing over the game.
  bool AskToLeave(bool ifFailed);

  Form& window_;
  std::unique_ptr<TSystem> system_;
  std::unique_ptr<TQueryDialog> query_;
  std::unique_ptr<TBerthInput> berth_;
  std::unique_ptr<Simulation> simulation_;
  int busy_ = 0;
  bool delivering_ = false;
  std::deque<Pending> pending_;
  unsigned pressedButtons_ = 0;  // bit per button whose press reached the simulation
  std::optional<TCell> mouseCell_;  // the cell the last move handed on was in
};

}  // namespace zarn
