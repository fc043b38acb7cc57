#include "framework/SimulationHost.h"

#include "dialogs/UserDlg.h"
#include "dialogs/UserInput.h"
#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/ProgramValues.h"
#include "framework/ShortString.h"
#include "framework/TextCase.h"
#include "framework/UserMessages.h"
#include "framework/WindowPlacement.h"

class SimulationHost::Busy {
 public:
  explicit Busy(int& count) : count_(count) { ++count_; }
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
  CentreMainWindow(window_);
  query_ = QueryDialogFactory.Create(&window_);
  QueryDialog = query_.get();
  berth_ = BerthInputFactory.Create(&window_);
  BerthInput = berth_.get();
  InstallCloseRequestHandler([this] { RequestClose(); });
}

SimulationHost::~SimulationHost() {
  InstallCloseRequestHandler(nullptr);
  TheSystem->FGameTimer = nullptr;
  simulation_.reset();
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
    Busy busy(busy_);
    try {
      handler();
    } catch (const EZarnRuntimeExcept& e) {
      ShowException(e);
    }
  }
  if (busy_ == 0 && !delivering_) DeliverPending();
}

// A second close request before the first is answered is the same request.
void SimulationHost::Keep(Pending input) {
  if (input.kind == Pending::Kind::Close)
    for (const Pending& kept : pending_)
      if (kept.kind == Pending::Kind::Close) return;
  pending_.push_back(input);
}

// One at a time, each in a handler of its own; what those handlers let in joins the queue.
void SimulationHost::DeliverPending() {
  delivering_ = true;
  while (!pending_.empty() && simulation_) {
    const Pending input = pending_.front();
    pending_.pop_front();
    switch (input.kind) {
      case Pending::Kind::Press: HandPress(input.button, input.x, input.y); break;
      case Pending::Kind::Key: HandKey(input.key); break;
      case Pending::Kind::Close: CloseIfAllowed(); break;
    }
  }
  delivering_ = false;
}

void SimulationHost::CloseIfAllowed() {
  if (simulation_ && !AskToLeave(true)) return;
  pending_.clear();
  TheApplication().Terminate();
}

int SimulationHost::TimerFired() {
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
  if (simulation_) simulation_->Paint();
  TheSystem->RedrawStatusLines();
}

void SimulationHost::FormMouseDown(int button, int x, int y) {
  if (!simulation_ || !TheSystem->InCellRows(y)) return;
  if (busy_ == 0) return HandPress(button, x, y);
  TheSystem->RecordClick(x, y, static_cast<std::uint8_t>(button));
  Keep({Pending::Kind::Press, button, x, y});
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
  TheSystem->RecordClick(x, y, static_cast<std::uint8_t>(button));
  Run([&] {
    Taken taken;
    simulation_->Press(button, TheSystem->ClickedCell());
  });
}

void SimulationHost::HandKey(char key) {
  struct Taken {
    ~Taken() { TheSystem->FKeyAvailable = false; }
  };
  TheSystem->SetKey(static_cast<unsigned char>(key));
  Run([&] {
    Taken taken;
    simulation_->KeyPress(key);
  });
}
