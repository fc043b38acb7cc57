// Marsh Loop as a simulation on the framework: the rules, the screen, the sounds, the dialogs,
// the save file and the high scores brought together behind the handlers the host calls.
#pragma once

#include <memory>

#include "LoopLine.h"
#include "LoopScreen.h"
#include "framework/Simulation.h"

namespace zarn { class TToneGen; }

namespace marsh {
using namespace zarn;

// The settings the program runs with: the grid, the tick value, the save extension.
SimulationSettings MarshLoopSettings();

class MarshLoopGame final : public Simulation {
 public:
  MarshLoopGame();
  ~MarshLoopGame() override;

  void Start() override;
  void Tick() override;
  void Paint() override;
  void Press(int button, TCell cell) override;
  bool CanClose() override;
  // The buttons' keys; any key, Escape too, leaves the help screen.
  void KeyPress(char key) override;

  LoopLine& Game() { return game_; }

 private:
  void Show() const;
  void Say(const std::string& message);
  void Refuse(const std::string& message);
  void React(const std::vector<Event>& events);
  void EndOfShift();
  void NoticeTrouble();
  void PressButton(Button button);
  void DescribeTrain(Direction d);
  // The start screen: the shift waits, the clock stopped, until a key or a press begins it.
  void WaitForStart();
  void BeginShift();
  void StartScreenKey(char key);
  // On the start screen: the timetable of that number and difficulty instead.
  void ChooseOnStart(int number, Difficulty level);
  // Whether the railway runs: not paused, and neither the help nor the start screen up.
  bool Running() const { return !screen_.paused && !screen_.help && !screen_.starting; }
  void TogglePause();
  void ToggleHelp();
  void NextPace();
  void ToggleSound();
  bool SaveGame();
  bool LoadGame();
  void NewShift();
  bool ChooseTimetable(int& number, Difficulty& level);
  void ShowRegister();
  void ShowLog();
  // "Save before ...?": true when the player saved or chose not to; false to stay.
  bool AskToSave(const std::string& before);
  void Bell();
  void Horn();

  LoopLine game_;
  ScreenState screen_;
  std::vector<Event> startEvents_;
  int typedNumber_ = 0;  // the timetable number typed on the start screen so far  // what the shift's first tick brought, answered as it begins
  bool changed_ = false;         // since the last save, load or new shift
  bool soundWanted_ = true;      // what the player last chose
  bool soundOffTold_ = false;    // the player knows the device failed
  bool standstillTold_ = false;  // the player knows the trains are locked
  std::unique_ptr<TToneGen> bell_;
  std::unique_ptr<TToneGen> horn_;
};

}  // namespace marsh
