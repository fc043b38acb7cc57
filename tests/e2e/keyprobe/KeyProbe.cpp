// A simulation that writes what reaches it into keyprobe.txt in its working folder: every key
// down with its modifiers, the characters it finds by polling in its tick (its KeyPress leaves
// them unread), and the mouse's presses, releases and moves by cell.
#include <cstdio>
#include <memory>
#include <string>

#include "framework/KeyEvent.h"
#include "framework/Shortcuts.h"
#include "framework/Simulation.h"
#include "framework/System.h"
#include "platform/simulation/RunSimulation.h"

using namespace zarn;

namespace {

void Say(const std::string& what) {
  if (std::FILE* file = std::fopen("keyprobe.txt", "ab")) {
    std::fprintf(file, "%s\n", what.c_str());
    std::fclose(file);
  }
}

std::string CellText(TCell cell) { return std::to_string(cell.Column) + "," + std::to_string(cell.Row); }

class KeyProbe final : public Simulation {
 public:
  void Start() override { TheSystem->SetPace(0); }
  void Tick() override {
    if (TheSystem->KeyPressed()) Say("polled " + std::to_string(TheSystem->Key()));
  }
  void Paint() override { WriteAt(2, 2, "KEY PROBE"); }
  void Press(int button, TCell cell) override { Say("press " + std::to_string(button) + " " + CellText(cell)); }
  void Release(int button, TCell cell) override { Say("release " + std::to_string(button) + " " + CellText(cell)); }
  void MouseMove(TCell cell) override { Say("move " + CellText(cell)); }
  void KeyDown(const zarn::KeyEvent& key) override {
    Say("down " + std::string(zarn::KeyName(key.Code)) + (key.Shift() ? "+Shift" : "") + (key.Control() ? "+Ctrl" : ""));
  }
};

SimulationSettings ProbeSettings() {
  SimulationSettings settings;
  settings.Title = "Key probe";
  settings.Columns = 40;
  settings.Rows = 12;
  return settings;
}

}  // namespace

int main(int argc, char* argv[]) {
  return RunSimulation(argc, argv, ProbeSettings(), [] { return std::make_unique<KeyProbe>(); });
}
