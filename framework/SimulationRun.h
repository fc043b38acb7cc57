// What the entry points of both systems do around the simulation host, between making the
// window and the end of the event loop; each passes in its platform's pieces.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/Form.h"
#include "framework/Simulation.h"
#include "framework/System.h"

namespace zarn {

class SimulationHost;

// Finds ZARN.TTF in the program folder and registers it with addFont. The failure to report
// when it is missing or addFont refuses it; empty when it is registered.
std::string RegisterCellFont(const std::function<bool(const std::string& path)>& addFont);
// Makes the host on the hidden window; false after showing, in the message form with
// "Terminating....", why the settings cannot make one (a grid too small for the status lines).
bool MakeSimulationHost(std::optional<SimulationHost>& host, Form& window, const SimulationSettings& settings);
// Once the host has made the system object: false after showing the font's failure, or that
// the font measures no cell, in the message form with "Terminating....".
bool CellFontUsable(const std::string& failure);

// The timer that blanks a timed status message when its time is up: TheSystem's
// ShowTimedStatusMessage starts it with StatusMessageLeft as its wait, and it calls
// StatusMessageTimerFired, which stops it once the message is gone. Null detaches it.
void AttachStatusMessageTimer(GameTimerControl* timer);
int StatusMessageTimerFired();

// Runs the simulation that make gives on the host: the game timer attached and on before Start
// (which may pause it), set again after it at the pace Start has set, the window shown, the
// event loop run (runLoop) and the timer detached when it ends.
void RunTimedSimulation(SimulationHost& host, GameTimerControl& timer, Form& window,
                        const std::function<std::unique_ptr<Simulation>()>& make,
                        const std::function<void()>& runLoop);

}  // namespace zarn
