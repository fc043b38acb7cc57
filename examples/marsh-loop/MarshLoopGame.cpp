#include "MarshLoopGame.h"

#include <algorithm>
#include <cctype>

#include "LoopSave.h"
#include "dialogs/ModalResult.h"
#include "dialogs/UserDlg.h"
#include "dialogs/UserInput.h"
#include "dialogs/ZarnListForm.h"
#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/ProgramValues.h"
#include "framework/Shortcuts.h"
#include "framework/Sound.h"
#include "framework/UserMessages.h"
#include "tonegen/ToneGen.h"

namespace marsh {

namespace {

// The framework's numbered sound effects the game answers with.
constexpr std::uint8_t kEffectFanfare = 0;  // a train arrives on time
constexpr std::uint8_t kEffectLow = 1;      // a shift with trains left over
constexpr std::uint8_t kEffectClick = 3;    // a move the line refuses
constexpr std::uint8_t kEffectDouble = 4;   // a train late

const char* const kHint = "Describe, set the points, clear the signals. Every train through on time scores 10.";

std::unique_ptr<TToneGen> MakeTone(TTGWave wave, int frequency, int duration) {
  auto tone = std::make_unique<TToneGen>(nullptr);
  tone->SetWaveform(wave);
  tone->SetFrequency(static_cast<std::int16_t>(frequency));
  tone->SetDuration(static_cast<std::int16_t>(duration));
  tone->SetAsync(true);  // the railway does not stop for its bells
  return tone;
}

std::string UpperCased(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

SimulationSettings MarshLoopSettings() {
  SimulationSettings settings;
  settings.Title = "Marsh Loop";
  settings.Columns = 110;
  settings.Rows = 30;
  settings.TickValue = kTicksPerMinute;
  settings.SaveExtension = "SAV";
  return settings;
}

MarshLoopGame::MarshLoopGame() : game_(*TheSystem) {}
MarshLoopGame::~MarshLoopGame() = default;

// The block bell: a struck sine that dies away. The horn: two reedy notes a minor third apart.
void MarshLoopGame::Start() {
  bell_ = MakeTone(TTGWave::tgSine, 1175, 700);
  bell_->SetAttack(2);
  bell_->SetHold(3);
  bell_->SetDecay(60);
  bell_->SetSustain(20);
  bell_->SetRelease(35);
  horn_ = MakeTone(TTGWave::tgSawtooth, 311, 900);
  horn_->SetAMParameter(TTGAMLevel::tgAMLevel1, 60, 1.2f, TTGWave::tgSawtooth);
  horn_->SetAttack(10);
  horn_->SetRelease(15);
  screen_.hint = kHint;
  React(game_.NewGame());
}

void MarshLoopGame::Bell() {
  if (TheSystem->SoundOn()) bell_->PlayADSR();
}

void MarshLoopGame::Horn() {
  if (TheSystem->SoundOn()) horn_->PlayADSR();
}

void MarshLoopGame::Show() const { TheSystem->OwnerForm().Repaint(); }

void MarshLoopGame::Paint() { DrawScreen(game_, screen_); }

void MarshLoopGame::Tick() {
  if (game_.Over()) return;
  React(game_.Tick());
  changed_ = true;
  Show();
}

void MarshLoopGame::React(const std::vector<Event>& events) {
  for (const Event& event : events) {
    switch (event.Kind) {
      case EventKind::Offered: Bell(); break;
      case EventKind::Arrived:
        PlaySoundEffect(game_.MinutesLate(event.Train) > 0 ? kEffectDouble : kEffectFanfare);
        break;
      case EventKind::ShiftOver: {
        Show();
        const int through = game_.ArrivedCount();
        PlaySoundEffect(through == kTrainCount ? kEffectFanfare : kEffectLow);
        ShowUserMessage("The shift is over.\r\n" + std::to_string(through) + " of " + std::to_string(kTrainCount) +
                        " trains are through.\r\nYour score: " + std::to_string(game_.Score()) + " of " +
                        std::to_string(kTrainCount * kArrivalPoints) + ".\r\n\r\nNEW SHIFT starts again.");
        break;
      }
      default: break;
    }
  }
}

void MarshLoopGame::Refuse(const std::string& message) {
  PlaySoundEffect(kEffectClick);
  Show();
  ShowStatusMessage(message);  // stays up two seconds; the railway waits meanwhile
}

void MarshLoopGame::Press(int, TCell cell) {
  const auto control = ControlAt(cell);
  if (!control) return;
  Outcome outcome;
  switch (control->kind) {
    case Control::SignalLever: {
      const auto train = game_.TrainFor(static_cast<Signal>(control->index));
      const TrainState before = train ? game_.StateOf(*train) : TrainState::Due;
      outcome = game_.ClearSignal(static_cast<Signal>(control->index));
      if (outcome.Done && train && game_.StateOf(*train) != before) Horn();  // it starts away
      break;
    }
    case Control::PointsLever: outcome = game_.SwitchPoints(static_cast<PointsEnd>(control->index)); break;
    case Control::Platform: DescribeTrain(static_cast<Direction>(control->index)); return;
    case Control::Key: PressButton(static_cast<Button>(control->index)); return;
  }
  changed_ = true;
  if (!outcome.Done) return Refuse(outcome.Message);
  Show();
}

void MarshLoopGame::DescribeTrain(Direction d) {
  const auto train = game_.TrainFor(d == Direction::Up ? Signal::WestbyStarter : Signal::EastholmStarter);
  if (!train) return Refuse("No train is waiting there.");
  if (game_.Described(*train)) return Refuse("That train is described already.");
  std::vector<std::string> codes;
  for (int t = 0; t < kTrainCount; ++t)
    if (!game_.Described(t)) codes.push_back(kTimetable[t].Code);
  BerthInput->SetItems(codes);
  BerthInput->SetText("");
  if (BerthInput->ShowModal() != mrOk || BerthInput->Text().empty()) return;
  const Outcome outcome = game_.Describe(*train, UpperCased(BerthInput->Text()));
  changed_ = true;
  if (!outcome.Done) return Refuse(outcome.Message);
  Show();
}

void MarshLoopGame::PressButton(Button button) {
  switch (button) {
    case Button::Pause: return TogglePause();
    case Button::Save: SaveGame(); return;
    case Button::Load: return LoadGame();
    case Button::Register: return ShowRegister();
    case Button::Log: return ShowLog();
    case Button::Sound:
      TheSystem->SetSoundOn(!TheSystem->SoundOn());
      return Show();
    case Button::NewShift: return NewShift();
    case Button::Quit:
      if (CanClose()) TheApplication().Terminate();
      return;
  }
}

// The game timer stops and starts again; the trains stand still meanwhile.
void MarshLoopGame::TogglePause() {
  screen_.paused = !screen_.paused;
  TheSystem->SetGameTimer(!screen_.paused);
  Show();
}

bool MarshLoopGame::SaveGame() {
  try {
    SaveToFile(game_, SaveFileName());
  } catch (const SaveError& e) {
    ShowUserMessage(e.what());
    return false;
  }
  changed_ = false;
  Show();
  ShowStatusMessage("Game saved to " + ProgramName + "." + SaveExtension + ".");
  return true;
}

void MarshLoopGame::LoadGame() {
  try {
    LoadFromFile(game_, SaveFileName());
  } catch (const SaveError& e) {
    ShowUserMessage(std::string(e.what()) + "\r\nThe game goes on as it was.");
    return;
  }
  changed_ = false;
  Show();
  ShowStatusMessage("Game loaded from " + ProgramName + "." + SaveExtension + ".");
}

void MarshLoopGame::NewShift() {
  if (!AskToSave("starting a new shift")) return;
  React(game_.NewGame());
  changed_ = false;
  Show();
}

bool MarshLoopGame::AskToSave(const std::string& before) {
  if (!changed_ || game_.Over()) return true;
  QueryDialog->SetCaption("Marsh Loop");
  QueryDialog->SetPrompt("Save the game before " + before + "?");
  QueryDialog->SetLeftCaption("Save");
  QueryDialog->SetRightCaption("Don't save");
  switch (QueryDialog->ShowModal()) {
    case mrOk: return SaveGame();
    case mrYes: return true;
    default: return false;
  }
}

bool MarshLoopGame::CanClose() { return AskToSave("leaving"); }

void MarshLoopGame::ShowRegister() {
  std::string listing;
  for (int t = 0; t < kTrainCount; ++t) {
    const TrainSpec& spec = kTimetable[t];
    const TDistance& run = game_.State().Runs[t];
    const bool left = game_.StateOf(t) > TrainState::Offered;
    const bool arrived = game_.StateOf(t) == TrainState::Arrived;
    char line[120];
    std::snprintf(line, sizeof line, "%-5s %-9s %-9s %-6s %-6s %-7s %4s %5.2f\r\n", spec.Code, kFirstStation(spec.Dir),
                  kLastStation(spec.Dir), ClockText(static_cast<int>(game_.State().Times[t].TimeValue())).c_str(),
                  left ? ClockText(static_cast<int>(run.DistValue2())).c_str() : "-",
                  arrived ? ClockText(static_cast<int>(run.DistValue3())).c_str() : "-",
                  arrived ? std::to_string(game_.MinutesLate(t)).c_str() : "-", run.DistValue1() / 80.0);
    listing += line;
  }
  auto form = ZarnListFormFactory.Create(&TheSystem->OwnerForm());
  if (!form) return;
  form->SetCaption("Marsh Loop: train register");
  form->SetHeading("Train From      To        Booked Left   Arrived Late Miles");
  form->SetListing(listing);
  form->ShowModal();
}

void MarshLoopGame::ShowLog() {
  std::string listing;
  for (const std::string& line : game_.Log()) listing += line + "\r\n";
  auto form = ZarnListFormFactory.Create(&TheSystem->OwnerForm());
  if (!form) return;
  form->SetCaption("Marsh Loop: signalling log");
  form->SetHeading("The last " + std::to_string(TheSystem->FSavedLines.size()) + " entries, oldest first");
  form->SetListing(listing);
  form->ShowModal();
}

}  // namespace marsh
