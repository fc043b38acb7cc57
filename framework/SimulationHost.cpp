/*
 * Feeds a Simulation its ticks, keys, mouse input and close requests so that input arriving during
 * a handler waits for that handler to end. The Form functions act at once while busy_ is 0 and
 * otherwise queue the input in pending_; the Hand functions call the simulation through Run. Once
 * a handler has returned, Run empties the queue through DeliverPending, which gives each kept
 * input a Run of its own. Painting is the exception and goes straight to the simulation. The
 * constructor sets TheSystem, which the other methods use, and the destructor frees the simulation
 * before the dialogs and the system object.
 */
#include "framework/SimulationHost.h"

#include <algorithm>

#include "dialogs/UserDlg.h"
#include "dialogs/UserInput.h"
#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/ProgramValues.h"
#include "framework/ShortString.h"
#include "framework/TextCase.h"
#include "framework/UserMessages.h"
#include "framework/WindowPlacement.h"

namespace zarn {

class SimulationHost::Busy {
 public:
  explicit Busy(int& count) : count_(count) { ++count_; }
  // Counting down in the destructor ends the busy state even when an exception that Run does not
  // catch leaves the handler.
  ~Busy() { --count_; }
  Busy(const Busy&) = delete;
  Busy& operator=(const Busy&) = delete;

 private:
  int& count_;
};

void SetSimulationProgramValues(const SimulationSettings& settings, const std::string& executablePath,
                                std::optional<unsigned> kernelMajorVersion) {
  const ProgramPathParts parts = SplitProgramPath(executablePath);
  ProgramDir = parts.Dir;
  ProgramName = UpperCase(parts.Name);
  SaveExtension = CutTo(settings.SaveExtension, 4);
  ReleaseYear = settings.ReleaseYear;
  GameTitle = settings.Title;
  DetectPlatform(kernelMajorVersion);
}

SimulationHost::SimulationHost(Form& window, const SimulationSettings& s) : window_(window) {
  // Eight rows is the least that leaves a saved line and a screen row above the status lines.
  if (s.Rows < 8 || s.Columns < 1)
    throw EZarnFatalExcept("Screen must be at least 1 x 8 chars");
  window_.SetVisible(false);
  window_.SetCaption(" " + s.Title);
  system_ = std::make_unique<TSystem>(window_, s.TopMargin, s.BottomMargin, s.TickValue, s.Columns, s.Rows,
                                      false, false, false);
  TheSystem = system_.get();
  TheSystem->ResetSystem();
  TheSystem->SetCellFont(s.FontSize);
  // The toolkit's canvas starts black on white; the first paint must already be grey on black.
  TheSystem->SetNormalColours();
  // Centring comes after SetCellFont because the window takes its size from the grid in that font.
  CentreMainWindow(window_);
  query_ = QueryDialogFactory.Create(&window_);
  QueryDialog = query_.get();
  berth_ = BerthInputFactory.Create(&window_);
  BerthInput = berth_.get();
  InstallCloseRequestHandler([this] { RequestClose(); });
}

SimulationHost::~SimulationHost() {
  // The handler captures this host, so it goes before anything it could reach is freed.
  InstallCloseRequestHandler(nullptr);
  TheSystem->FGameTimer = nullptr;
  simulation_.reset();
  // The shared pointers are cleared only while they still point to this host's objects; one that
  // has since been set to another object is left as it is.
  if (QueryDialog == query_.get()) QueryDialog = nullptr;
  if (BerthInput == berth_.get()) BerthInput = nullptr;
  berth_.reset();
  query_.reset();
  if (TheSystem == system_.get()) TheSystem = nullptr;
}

void SimulationHost::AttachGameTimer(GameTimerControl* timer) { TheSystem->FGameTimer = timer; }

void SimulationHost::Start(std::unique_ptr<Simulation> simulation) {
  if (!simulation) throw EZarnFatalExcept("The program made no simulation to run.");
  simulation_ = std::move(simulation);
  Run([this] { simulation_->Start(); });
}

// A run-time error of a handler is the framework's to report; it must not reach the event loop.
template <typename Handler>
void SimulationHost::Run(Handler handler) {
  {
    // The inner block ends Busy before busy_ is tested below; without it the count could not be 0
    // there and the queue would never be delivered. ShowException is still inside the block, so
    // input that arrives while the message is up is queued too.
    Busy busy(busy_);
    try {
      handler();
    } catch (const EZarnRuntimeExcept& e) {
      ShowException(e);
    }
  }
  // A handler started by DeliverPending also ends here; delivering_ keeps it from starting a
  // second delivery inside the first, whose loop picks up the new input anyway.
  if (busy_ == 0 && !delivering_) DeliverPending();
}

// A second close request before the first is answered is the same request.
void SimulationHost::Keep(Pending input) {
  if (input.kind == Pending::Kind::Close)
    for (const Pending& kept : pending_)
      if (kept.kind == Pending::Kind::Close) return;
  // Only where the mouse went matters, not the way it took.
  if (input.kind == Pending::Kind::Move && !pending_.empty() && pending_.back().kind == Pending::Kind::Move) {
    // Moves to x 10 and x 20, a press and a move to x 30 leave three entries: x 20, the press, x
    // 30. A move is not merged across other input, so the order holds.
    pending_.back() = input;
    return;
  }
  pending_.push_back(input);
}

// One at a time, each in a handler of its own; what those handlers let in joins the queue.
void SimulationHost::DeliverPending() {
  delivering_ = true;
  while (!pending_.empty() && simulation_) {
    // Copied and removed before it is handed on, because the handler can let in input that Keep
    // appends, and CloseIfAllowed clears the queue.
    const Pending input = pending_.front();
    pending_.pop_front();
    switch (input.kind) {
      case Pending::Kind::Press: HandPress(input.button, input.x, input.y); break;
      case Pending::Kind::Key: HandKey(input.key); break;
      case Pending::Kind::Close: CloseIfAllowed(); break;
      case Pending::Kind::KeyDown: HandKeyDown(input.keyDown); break;
      case Pending::Kind::Release: HandRelease(input.button, input.x, input.y); break;
      case Pending::Kind::Move: HandMove(input.x, input.y); break;
    }
  }
  delivering_ = false;
}

void SimulationHost::CloseIfAllowed() {
  if (simulation_ && !AskToLeave(true)) return;
  // Once leaving is settled, input still waiting is dropped so that DeliverPending's loop ends.
  pending_.clear();
  TheApplication().Terminate();
}

int SimulationHost::TimerFired() {
  // A tick that falls due during a handler or while the system waits for the user is skipped, not
  // made up later. The delay is read after Tick, so a pace changed there already counts for the
  // next wait.
  if (simulation_ && busy_ == 0 && !TheSystem->WaitingUser()) Run([this] { simulation_->Tick(); });
  return TheSystem->TickDelay();
}

bool SimulationHost::CanClose() {
  if (!simulation_) return true;
  if (busy_ > 0) {
    Keep({Pending::Kind::Close});
    return false;
  }
  return AskToLeave(false);
}

// ifFailed is the answer when the simulation's CanClose throws an EZarnRuntimeExcept:
// CloseIfAllowed passes true and so still ends the program, while CanClose passes false and keeps
// the window open.
bool SimulationHost::AskToLeave(bool ifFailed) {
  if (QueryDialog) TheSystem->CentreOverOwner(*QueryDialog);
  bool answer = ifFailed;
  Run([&] { answer = simulation_->CanClose(); });
  return answer;
}

void SimulationHost::RequestClose() {
  if (busy_ > 0) Keep({Pending::Kind::Close});
  else CloseIfAllowed();
}

void SimulationHost::FormPaint() {
  // Not wrapped in Run, so the screen can be redrawn while a handler waits in a dialog, and
  // painting does not set off delivery of the queue.
  if (simulation_) simulation_->Paint();
  TheSystem->RedrawStatusLines();
}

void SimulationHost::FormMouseDown(int button, int x, int y) {
  if (!simulation_ || !TheSystem->InCellRows(y)) return;
  if (busy_ == 0) return HandPress(button, x, y);
  TheSystem->RecordClick(x, y, static_cast<std::uint8_t>(button));
  Keep({Pending::Kind::Press, button, x, y});
}

void SimulationHost::FormKeyDown(const zarn::KeyEvent& key) {
  if (!simulation_) return;
  if (busy_ == 0) return HandKeyDown(key);
  Pending input{Pending::Kind::KeyDown};
  input.keyDown = key;
  Keep(input);
}

void SimulationHost::FormMouseUp(int button, int x, int y) {
  // There is no test for the cell rows as in FormMouseDown: a press inside them may be released
  // outside, and HandRelease sorts out the releases that have no press.
  if (!simulation_) return;
  if (busy_ == 0) return HandRelease(button, x, y);
  Keep({Pending::Kind::Release, button, x, y});
}

void SimulationHost::FormMouseMove(int x, int y) {
  if (!simulation_ || !TheSystem->InCellRows(y)) return;
  if (busy_ == 0) return HandMove(x, y);
  Keep({Pending::Kind::Move, 0, x, y});
}

void SimulationHost::FormKeyPress(char key) {
  if (!simulation_) return;
  if (busy_ == 0) return HandKey(key);
  TheSystem->SetKey(static_cast<unsigned char>(key));
  Keep({Pending::Kind::Key, 0, 0, 0, key});
}

// The click stays recorded while the simulation handles it, for its TRodent zones.
void SimulationHost::HandPress(int button, int x, int y) {
  struct Taken {
    ~Taken() { TheSystem->ClearClick(); }
  };
  // A kept press is recorded again here, since a later press may have replaced its record in the
  // meantime.
  TheSystem->RecordClick(x, y, static_cast<std::uint8_t>(button));
  // The bit is set before Run because Run may deliver the matching release before it returns. The
  // mask keeps the shift within 0 to 7; button 2 sets bit value 4.
  pressedButtons_ |= 1u << (button & 7);
  Run([&] {
    Taken taken;
    simulation_->Press(button, TheSystem->ClickedCell());
  });
}

// The key stays recorded after KeyPress for a simulation that polls for it in Tick.
void SimulationHost::HandKey(char key) {
  TheSystem->SetKey(static_cast<unsigned char>(key));
  Run([&] { simulation_->KeyPress(key); });
}

void SimulationHost::HandKeyDown(const zarn::KeyEvent& key) {
  Run([&] { simulation_->KeyDown(key); });
}

TCell SimulationHost::GridCell(int x, int y) const {
  const TCell size = TheSystem->ScreenSize();
  const TCell cell = TheSystem->PixelToCell({x, y});
  // A point beyond the edge gives the nearest cell: with 110 columns, column 115 becomes 110 and
  // column 0 becomes 1.
  return {std::clamp(cell.Column, 1, size.Column), std::clamp(cell.Row, 1, size.Row)};
}

void SimulationHost::HandRelease(int button, int x, int y) {
  const unsigned bit = 1u << (button & 7);
  if ((pressedButtons_ & bit) == 0) return;
  pressedButtons_ &= ~bit;
  const TCell cell = GridCell(x, y);
  Run([&] { simulation_->Release(button, cell); });
}

void SimulationHost::HandMove(int x, int y) {
  const TCell cell = GridCell(x, y);
  // An empty mouseCell_ equals no cell, so the first move is handed on. The new cell is stored
  // before Run, because moves delivered inside Run compare against it and store their own.
  if (mouseCell_ == cell) return;
  mouseCell_ = cell;
  Run([&] { simulation_->MouseMove(cell); });
}

}  // namespace zarn
