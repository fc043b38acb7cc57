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
  CentreMainWindow(window_);
  query_ = QueryDialogFactory.Create(&window_);
  QueryDialog = query_.get();
  berth_ = BerthInputFactory.Create(&window_);
  BerthInput = berth_.get();
}

SimulationHost::~SimulationHost() {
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
  Busy busy(busy_);
  try {
    handler();
  } catch (const EZarnRuntimeExcept& e) {
    ShowException(e);
  }
}

int SimulationHost::TimerFired() {
  if (simulation_ && busy_ == 0 && !TheSystem->WaitingUser()) Run([this] { simulation_->Tick(); });
  return TheSystem->TickDelay();
}

bool SimulationHost::CanClose() {
  if (!simulation_) return true;
  if (busy_ > 0) return false;
  bool answer = false;
  Run([&] { answer = simulation_->CanClose(); });
  return answer;
}

void SimulationHost::FormPaint() {
  if (simulation_) simulation_->Paint();
  TheSystem->RedrawStatusLines();
}

void SimulationHost::FormMouseDown(int button, int x, int y) {
  // A press while a handler runs (a wait inside a tick) is not a move of its own.
  if (!simulation_ || busy_ > 0) return;
  TheSystem->RecordClick(x, y, static_cast<std::uint8_t>(button));
  if (!TheSystem->ClickPending()) return;
  // The click stays recorded while the simulation handles it, for its TRodent zones.
  Run([&] { simulation_->Press(button, TheSystem->ClickedCell()); });
  TheSystem->ClearClick();
}

void SimulationHost::FormKeyPress(char key) {
  if (!simulation_ || busy_ > 0) return;
  TheSystem->SetKey(static_cast<unsigned char>(key));
  Run([&] { simulation_->KeyPress(key); });
  TheSystem->FKeyAvailable = false;
}
