// A level crossing: the first press on the road lowers the barriers, which takes a while
// (a Delay); every press, key and question to leave is written to the standard output, so
// that a test can see that none was lost and in what order they came.
#include <cstdio>
#include <memory>
#include <string>

#include "framework/Application.h"
#include "framework/Delay.h"
#include "framework/Form.h"
#include "framework/Shortcuts.h"
#include "framework/Simulation.h"
#include "framework/System.h"
#include "platform/simulation/RunSimulation.h"

using namespace zarn;

namespace {

void Say(const std::string& what) {
  std::printf("%s\n", what.c_str());
  std::fflush(stdout);
}

class Crossing final : public Simulation {
 public:
  void Start() override { TheSystem->SetPace(1); }
  void Tick() override {}
  void Paint() override {
    WriteAt(2, 2, lowered_ ? "BARRIERS DOWN" : "BARRIERS UP  ");
    Say("paint");
  }
  void Press(int button, TCell cell) override {
    Say("press " + std::to_string(button) + " " + std::to_string(cell.Column) + "," + std::to_string(cell.Row));
    if (lowered_) return;
    lowered_ = true;
    Say("lowering");
    Delay(6000);
    Say("lowered" + std::string(TheSystem->InputReceived() ? " with input waiting" : ""));
    TheSystem->OwnerForm().Repaint();
  }
  void KeyPress(char key) override {
    Say("key " + std::to_string(static_cast<unsigned char>(key)) + (TheSystem->Key() == static_cast<unsigned char>(key) ? " read" : ""));
    if (key == 'q') TheApplication().RequestClose();
  }
  bool CanClose() override {
    Say("can close");
    return ++asked_ > 1;  // the first question is answered no, the second yes
  }

 private:
  bool lowered_ = false;
  int asked_ = 0;
};

SimulationSettings CrossingSettings() {
  SimulationSettings settings;
  settings.Title = "Crossing";
  settings.Columns = 40;
  settings.Rows = 12;
  return settings;
}

}  // namespace

int main(int argc, char* argv[]) {
  return RunSimulation(argc, argv, CrossingSettings(), [] { return std::make_unique<Crossing>(); });
}
