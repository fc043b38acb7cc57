/*
 * Holds the steps of a run that do not depend on the platform: registering the font, making the
 * host, checking the cell size and running the event loop. CellFontUsable and RunTimedSimulation
 * use TheSystem, so MakeSimulationHost must have succeeded before them. The last two functions
 * serve the separate timer for status messages.
 */
#include "framework/SimulationRun.h"

#include "framework/Exceptions.h"
#include "framework/ProgramFolder.h"
#include "framework/SimulationHost.h"
#include "framework/SystemInternals.h"
#include "framework/MessageBeforeSystem.h"
#include "framework/UserMessages.h"

namespace zarn {

namespace {

const char* const kFontMissing =
    "Unable to find font file ZARN.TTF\r\nPlease ensure it is present in\r\nthe program file's directory.";
const char* const kFontUnusable = "The font file ZARN.TTF\r\ncannot be used.";

}  // namespace

std::string RegisterCellFont(const std::function<bool(const std::string& path)>& addFont) {
  const auto font = TheProgramFolder().Find("ZARN.TTF");
  if (!font) return kFontMissing;
  return addFont(*font) ? std::string() : kFontUnusable;
}

bool MakeSimulationHost(std::optional<SimulationHost>& host, Form& window, const SimulationSettings& settings) {
  try {
    host.emplace(window, settings);
    return true;
  } catch (const EZarnFatalExcept& e) {
    ShowMessageBeforeSystem(window, e.what() + std::string("\r\nTerminating...."));
    return false;
  }
}

bool CellFontUsable(const std::string& failure) {
  std::string problem = failure;
  // The cell width is looked at only when registration reported no failure, so the first problem
  // found is the one shown.
  if (problem.empty() && TheSystem->CellWidth() == 0) problem = kFontUnusable;
  if (problem.empty()) return true;
  ShowUserMessage(problem + "\r\nTerminating....");
  return false;
}

void RunTimedSimulation(SimulationHost& host, GameTimerControl& timer, Form& window,
                        const std::function<std::unique_ptr<Simulation>()>& make,
                        const std::function<void()>& runLoop) {
  host.AttachGameTimer(&timer);
  TheSystem->SetGameTimer(true);
  host.Start(make());
  // Switching the timer off and on makes it start afresh at the delay Start has chosen. If Start
  // switched it off, the test fails and it stays off.
  if (TheSystem->GameTimer()) {
    TheSystem->SetGameTimer(false);
    TheSystem->SetGameTimer(true);
  }
  window.SetVisible(true);
  // Status lines written while the window was hidden were kept but not drawn: a simulation
  // that starts with its clock stopped has no tick to draw them.
  TheSystem->RedrawStatusLines();
  runLoop();
  host.AttachGameTimer(nullptr);
}

void AttachStatusMessageTimer(GameTimerControl* timer) {
  // MessageTimer gives access to the system object's own timer slot, so the assignment changes
  // what StatusMessageTimerFired finds there. Without a system object nothing is attached.
  if (TheSystem) SystemInternals::MessageTimer(*TheSystem) = timer;
}

int StatusMessageTimerFired() {
  if (!TheSystem) return 0;
  // Expiry is tried first; a message with no time left stops the timer as well. Otherwise the
  // milliseconds left become the next wait.
  if (TheSystem->ExpireStatusMessage() || TheSystem->StatusMessageLeft() == 0) {
    if (GameTimerControl* timer = SystemInternals::MessageTimer(*TheSystem)) timer->SetEnabled(false);
    return 0;
  }
  return TheSystem->StatusMessageLeft();
}

}  // namespace zarn
