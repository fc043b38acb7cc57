// The one entry point of a simulation program, the same on Linux and on Windows: a
// simulation's main is
//
//   int main(int argc, char* argv[]) {
//     return zarn::RunSimulation(argc, argv, MySettings(), [] { return std::make_unique<MyGame>(); });
//   }
#pragma once

#include <functional>
#include <memory>

#include "framework/Simulation.h"

namespace zarn {

using SimulationMaker = std::function<std::unique_ptr<Simulation>()>;

// Makes the application and the platform objects (on Linux Qt, ALSA sound and the PC speaker;
// on Windows the Windows API's windows, waveOut sound and Beep; the message form and dialogs
// on both), sets the program's values from its own path and the settings, registers the cell
// font ZARN.TTF found beside the program, makes the hidden main form with its TSystem, calls make (TheSystem exists then) and the simulation's Start, shows the form,
// runs the ticks through the game timer until the window is closed, and takes it all down in
// the reverse order. On Linux a sound device that fails switches the sound effects off.
// Returns the exit status: 0, or 1 after a fatal start-up error shown in the message form.
int RunSimulation(int argc, char* argv[], const SimulationSettings& settings, const SimulationMaker& make);

}  // namespace zarn
