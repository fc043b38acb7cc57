#include "MarshLoopGame.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <cstdlib>
#include <utility>

#include "LoopAccess.h"
#include "LoopSave.h"
#include "ShiftSummary.h"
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
using namespace zarn;

namespace {

// The framework's numbered sound effects the game answers with.
constexpr std::uint8_t kEffectFanfare = 0;  // a train arrives on time
constexpr std::uint8_t kEffectLow = 1;      // a shift with trains left over
constexpr std::uint8_t kEffectClick = 3;    // a move the line refuses
constexpr std::uint8_t kEffectDouble = 4;   // a train late

const char* const kHint = "Describe, set the points, clear the signals. A train on time scores 10, a refused move -1. H: help.";
const char* const kStartHint =
    "Press any key or click to start the shift. A number: that timetable; D: difficulty; T: of the day.";

// A test may run every pace at the quickest ticks (MARSHLOOP_TEST_QUICK_CLOCK=1), so that a
// whole shift is played in a minute; the rules do not change with it.
bool QuickClockForTests() {
  const char* quick = std::getenv("MARSHLOOP_TEST_QUICK_CLOCK");
  return quick && std::string(quick) == "1";
}

std::unique_ptr<TToneGen> MakeTone(TTGWave wave, int frequency, int duration) {
  auto tone = std::make_unique<TToneGen>(nullptr);
  tone->SetWaveform(wave);
  tone->SetFrequency(static_cast<std::int16_t>(frequency));
  tone->SetDuration(static_cast<std::int16_t>(duration));
  tone->SetAsync(true);  // the railway does not stop for its bells
  return tone;
}

// A table in a list form over the game, its columns in the screen's fixed-pitch font; Escape
// or its button closes it.
void ShowListing(const std::string& caption, const std::string& heading, const std::string& listing) {
  auto form = ZarnListFormFactory.Create(&TheSystem->OwnerForm());
  if (!form) return;
  form->SetCaption(caption);
  form->SetHeading(heading);
  form->SetListing(listing);
  form->SetFixedPitch(true);
  TheSystem->CentreOverOwner(*form);
  form->ShowModal();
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

MarshLoopGame::MarshLoopGame() : game_(*TheSystem) {
  if (QuickClockForTests()) game_.SetQuickClock(true);
}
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
  startEvents_ = game_.NewGame();
  WaitForStart();
}

void MarshLoopGame::WaitForStart() {
  screen_.starting = true;
  typedNumber_ = 0;
  screen_.paused = false;
  screen_.hint = kStartHint;
  TheSystem->SetGameTimer(false);
  Show();
}

void MarshLoopGame::ChooseOnStart(int number, Difficulty level) {
  startEvents_ = game_.NewGame(number, level, game_.CurrentPace());
  changed_ = false;
  Show();
}

void MarshLoopGame::BeginShift() {
  screen_.starting = false;
  screen_.hint = kHint;
  TheSystem->SetGameTimer(Running());
  Show();
  React(std::exchange(startEvents_, {}));
}

// On the start screen the keys that set the shift up do so; any other key begins it. Digits
// typed one after another name a timetable; a fifth starts a new number.
void MarshLoopGame::StartScreenKey(char key) {
  const Timetable& now = game_.Schedule();
  if (key >= '0' && key <= '9') {
    const int digit = key - '0';
    typedNumber_ = typedNumber_ * 10 + digit > kLastTimetable ? digit : typedNumber_ * 10 + digit;
    if (typedNumber_ >= kFirstTimetable) ChooseOnStart(typedNumber_, now.Level);
    return;
  }
  if (key == 'd' || key == 'D')
    return ChooseOnStart(now.Number, now.Level == Difficulty::Easy ? Difficulty::Hard : Difficulty::Easy);
  if (key == 't' || key == 'T') {
    const std::time_t clock = std::time(nullptr);
    const std::tm* today = std::localtime(&clock);
    typedNumber_ = 0;
    if (today) ChooseOnStart(TimetableOfTheDay(today->tm_year + 1900, today->tm_mon + 1, today->tm_mday), now.Level);
    return;
  }
  const auto button = ButtonOfKey(key);
  switch (button ? *button : Button::Pause) {
    case Button::Pace:
    case Button::Sound:
    case Button::Help:
    case Button::NewShift:
    case Button::Quit: return PressButton(*button);
    case Button::Load:
      if (LoadGame()) BeginShift();
      return;
    default: return BeginShift();
  }
}

void MarshLoopGame::Bell() {
  if (TheSystem->SoundOn()) bell_->PlayADSR();
}

void MarshLoopGame::Horn() {
  if (TheSystem->SoundOn()) horn_->PlayADSR();
}

void MarshLoopGame::Show() const { TheSystem->OwnerForm().Repaint(); }

void MarshLoopGame::Paint() {
  DrawScreen(game_, screen_);
  NameScreen(game_, screen_);
}

void MarshLoopGame::Tick() {
  if (game_.Over() || !Running()) return;
  React(game_.Tick());
  changed_ = true;
  Show();
  NoticeTrouble();
}

// What the player must hear of once: sound gone off without their asking, trains locked.
void MarshLoopGame::NoticeTrouble() {
  // On the hint line, which stays: a status message would hold the railway for two seconds.
  if (soundWanted_ && !TheSystem->SoundOn() && !soundOffTold_) {
    soundOffTold_ = true;
    screen_.hint = "Sound is off: the sound device could not be used. SOUND (key O) tries it again.";
    Show();
  }
  const bool standstill = game_.Standstill();
  if (standstill && !standstillTold_) {
    standstillTold_ = true;
    ShowUserMessage("The trains are locked: both roads at Marsh Loop are taken, and the trains there face\r\n"
                    "sections held by trains that wait for a road at the loop. No move can free them.\r\n\r\n"
                    "The way out: NEW SHIFT (key N), or LOAD (key L) a game saved before.\r\n"
                    "Next time keep a road at the loop free for every train you send.");
  }
  standstillTold_ = standstill && standstillTold_;
}

void MarshLoopGame::React(const std::vector<Event>& events) {
  for (const Event& event : events) {
    switch (event.Kind) {
      case EventKind::Offered: Bell(); break;
      case EventKind::Arrived:
        PlaySoundEffect(game_.MinutesLate(event.Train) > 0 ? kEffectDouble : kEffectFanfare);
        break;
      case EventKind::ShiftOver: EndOfShift(); break;
      default: break;
    }
  }
}

// The summary is a list form, which Escape closes as it does the register and the log.
void MarshLoopGame::EndOfShift() {
  Show();
  const int through = game_.ArrivedCount();
  PlaySoundEffect(through == kTrainCount ? kEffectFanfare : kEffectLow);
  ShowListing("Marsh Loop: the shift is over",
              std::to_string(through) + " of " + std::to_string(kTrainCount) + " trains through, score " +
                  std::to_string(game_.Score()) + " of " + std::to_string(kMaximumScore) + ", " +
                  TimetableName(game_.Schedule()) + ", " + PaceName(game_.CurrentPace()) + " pace",
              ScoreExplained(game_) + HighScoresAfter(game_) + "\r\nNEW SHIFT (key N) starts another.");
}

// Status messages start in column 2, as the status lines do.
void MarshLoopGame::Say(const std::string& message) { ShowStatusMessage(" " + message); }

void MarshLoopGame::Refuse(const std::string& message) {
  PlaySoundEffect(kEffectClick);
  Show();
  Say(message);
}

void MarshLoopGame::KeyPress(char key) {
  if (screen_.help) return ToggleHelp();  // any key, Escape too, goes back to the line
  if (screen_.starting) return StartScreenKey(key);
  if (const auto button = ButtonOfKey(key)) PressButton(*button);
}

void MarshLoopGame::Press(int, TCell cell) {
  if (screen_.help) return ToggleHelp();
  if (screen_.starting) return BeginShift();
  const auto control = ControlAt(cell);
  if (!control) return;
  if (control->kind == Control::Key) return PressButton(static_cast<Button>(control->index));
  if (screen_.paused) return Refuse("The game is paused: press P or GO ON to go on.");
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
    case Control::Platform: return DescribeTrain(static_cast<Direction>(control->index));
    case Control::Key: return;
  }
  changed_ = true;
  if (!outcome.Done) return Refuse(outcome.Message);
  Show();
}

// The berth input asks about the train at the platform, offering the codes of the trains that
// start from that station and are not described yet; it opens over the line.
void MarshLoopGame::DescribeTrain(Direction d) {
  const auto train = game_.TrainFor(d == Direction::Up ? Signal::WestbyStarter : Signal::EastholmStarter);
  if (!train) return Refuse(std::string("No train is waiting at ") + kFirstStation(d) + ".");
  if (game_.Described(*train)) return Refuse("That train is described already: click its signal O to send it.");
  std::vector<std::string> codes;
  for (int t = 0; t < kTrainCount; ++t)
    if (game_.Train(t).Dir == d && game_.StateOf(t) <= TrainState::Offered && !game_.Described(t))
      codes.push_back(game_.Train(t).Code);
  const TrainSpec& spec = game_.Train(*train);
  // The title short enough to show whole; the question in the dialog.
  BerthInput->SetCaption(std::string("Describe the train at ") + kFirstStation(d));
  BerthInput->SetPrompt("Which train is this? The " + ClockText(ClockMinutes(spec.Hour, spec.Minute)) + " to " +
                        kLastStation(d));
  BerthInput->SetItems(codes);
  BerthInput->SetText("");
  TheSystem->CentreOverOwner(*BerthInput);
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
    case Button::Load: LoadGame(); return;
    case Button::Register: return ShowRegister();
    case Button::Log: return ShowLog();
    case Button::Pace: return NextPace();
    case Button::Sound: return ToggleSound();
    case Button::Help: return ToggleHelp();
    case Button::NewShift: return NewShift();
    case Button::Quit: return TheApplication().RequestClose();  // CanClose asks to save
  }
}

// The game timer stops and starts again; the trains stand still and moves wait meanwhile.
void MarshLoopGame::TogglePause() {
  screen_.paused = !screen_.paused;
  TheSystem->SetGameTimer(Running());
  Show();
}

// The help screen stands over the line, and the railway waits while it does.
void MarshLoopGame::ToggleHelp() {
  screen_.help = !screen_.help;
  TheSystem->SetGameTimer(Running());
  Show();
}

void MarshLoopGame::NextPace() {
  game_.SetPace(static_cast<Pace>((static_cast<int>(game_.CurrentPace()) + 1) % kPaceCount));
  changed_ = true;
  Show();
}

void MarshLoopGame::ToggleSound() {
  soundWanted_ = !TheSystem->SoundOn();
  soundOffTold_ = false;
  screen_.hint = kHint;
  TheSystem->SetSoundOn(soundWanted_);
  Show();
}

bool MarshLoopGame::SaveGame() {
  try {
    SaveToFile(game_, SaveFileName());
  } catch (const SaveError& e) {
    ShowUserMessage(std::string(e.what()) + "\r\nNothing was saved; the game goes on.");
    return false;
  }
  changed_ = false;
  Show();
  Say("Game saved to " + ProgramName + "." + SaveExtension + ".");
  return true;
}

bool MarshLoopGame::LoadGame() {
  try {
    LoadFromFile(game_, SaveFileName());
  } catch (const SaveError& e) {
    ShowUserMessage(std::string(e.what()) + "\r\nThe game goes on as it was.");
    return false;
  }
  startEvents_.clear();
  changed_ = false;
  standstillTold_ = false;
  Show();
  Say("Game loaded from " + ProgramName + "." + SaveExtension + ": " + TimetableName(game_.Schedule()) + ", " +
      PaceName(game_.CurrentPace()) + " pace.");
  return true;
}

void MarshLoopGame::NewShift() {
  int number = game_.Schedule().Number;
  Difficulty level = game_.Schedule().Level;
  if (!AskToSave("starting a new shift") || !ChooseTimetable(number, level)) return;
  startEvents_ = game_.NewGame(number, level, game_.CurrentPace());
  changed_ = false;
  standstillTold_ = false;
  WaitForStart();
}

// The same timetable again, or another made from a new number at the difficulty chosen.
bool MarshLoopGame::ChooseTimetable(int& number, Difficulty& level) {
  QueryDialog->SetCaption("New shift");
  QueryDialog->SetPrompt("Play " + TimetableName(game_.Schedule()) + " again, or another?");
  QueryDialog->SetLeftCaption("Again");
  QueryDialog->SetRightCaption("Another");
  TheSystem->CentreOverOwner(*QueryDialog);
  const int which = QueryDialog->ShowModal();
  if (which == mrOk) return true;
  if (which != mrYes) return false;
  QueryDialog->SetPrompt("How hard is the new timetable to be?");
  QueryDialog->SetLeftCaption("Easy");
  QueryDialog->SetRightCaption("Hard");
  const int hardness = QueryDialog->ShowModal();
  if (hardness != mrOk && hardness != mrYes) return false;
  level = hardness == mrYes ? Difficulty::Hard : Difficulty::Easy;
  const auto ticks = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  number = kFirstTimetable + 1 + static_cast<int>(ticks % (kLastTimetable - kFirstTimetable));
  return true;
}

bool MarshLoopGame::AskToSave(const std::string& before) {
  if (!changed_ || game_.Over()) return true;
  QueryDialog->SetCaption("Save?");
  QueryDialog->SetPrompt("Save the game before " + before + "?");
  QueryDialog->SetLeftCaption("Save");
  QueryDialog->SetRightCaption("Don't save");
  TheSystem->CentreOverOwner(*QueryDialog);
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
    const TrainSpec& spec = game_.Train(t);
    const TDistance& run = game_.State().Runs[t];
    const bool left = game_.StateOf(t) > TrainState::Offered;
    const bool arrived = game_.StateOf(t) == TrainState::Arrived;
    char line[120];
    std::snprintf(line, sizeof line, "%-5s %-9s %-9s %-6s %-6s %-7s %4s %5.2f\r\n", spec.Code.c_str(),
                  kFirstStation(spec.Dir), kLastStation(spec.Dir),
                  ClockText(static_cast<int>(game_.State().Times[t].TimeValue())).c_str(),
                  left ? ClockText(static_cast<int>(run.DistValue2())).c_str() : "-",
                  arrived ? ClockText(static_cast<int>(run.DistValue3())).c_str() : "-",
                  arrived ? std::to_string(game_.MinutesLate(t)).c_str() : "-", run.DistValue1() / 80.0);
    listing += line;
  }
  ShowListing("Marsh Loop: train register, " + TimetableName(game_.Schedule()),
              "Train From      To        Booked Left   Arrived Late Miles", listing);
}

void MarshLoopGame::ShowLog() {
  std::string listing;
  const auto log = game_.Log();
  for (const std::string& line : log) listing += line + "\r\n";
  // The log keeps the latest entries only: "the last" once it is full.
  const bool full = log.size() == TheSystem->SavedLines().size();
  ShowListing("Marsh Loop: signalling log",
              std::string(full ? "The last " : "All ") + std::to_string(log.size()) +
                  (log.size() == 1 ? " entry" : " entries") + ", oldest first",
              listing);
}

}  // namespace marsh
