/*
 * Runs one simulation as a Qt program and gives its exit status. RunSimulation checks the display,
 * installs the services and program values, then hands over to RunHosted, which ties window, host
 * and two timers together and stays in the event loop. A failed sound device is passed from the
 * sound thread through one atomic flag, which the game timer's tick reads.
 */
#include "platform/simulation/RunSimulation.h"

#include <atomic>
#include <cstdio>
#include <optional>

#include <QApplication>

#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/FileSystem.h"
#include "framework/Installed.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"
#include "framework/SimulationHost.h"
#include "framework/SimulationRun.h"
#include "framework/ZarnBaseUnit.h"
#include "platform/linux/file/PosixFileSystem.h"
#include "platform/linux/ui/DisplayCheck.h"
#include "platform/linux/ui/MainWindow.h"
#include "platform/linux/ui/QtApplication.h"
#include "platform/linux/ui/QtStartupPlatform.h"
#include "platform/linux/simulation/QtGameTimer.h"
#include "platform/linux/simulation/QtServices.h"

namespace zarn {

namespace {

// The host's life: from the hidden form to the end of the event loop.
int RunHosted(QtApplication& application, QtStartupPlatform& platform, const SimulationSettings& settings,
              const SimulationMaker& make, std::atomic<bool>& soundFailed) {
  const std::string fontFailure =
      RegisterCellFont([&](const std::string& path) { return platform.AddFontResource(path); });
  MainWindow window;
  window.SetOnClose([&] { application.Terminate(); });
  std::optional<SimulationHost> made;
  // Returning here leaves no host to detach, since the window gets its events and close query
  // further down.
  if (!MakeSimulationHost(made, window, settings) || !CellFontUsable(fontFailure)) return 1;
  SimulationHost& host = *made;
  window.SetEvents(&host);
  window.SetCloseQuery([&] { return host.CanClose(); });
  // The exchange clears the flag as it reads it, so one failure turns sound off once, and sound
  // switched on later stays on until another failure.
  QtGameTimer timer(
      [&] {
        // The device failed on the sound thread; the effects go quiet on this one.
        if (soundFailed.exchange(false) && TheSystem->SoundOn()) TheSystem->SetSoundOn(false);
        return host.TimerFired();
      },
      [] { return TheSystem->TickDelay(); });
  QtGameTimer messageTimer([] { return StatusMessageTimerFired(); }, [] { return TheSystem->StatusMessageLeft(); });
  AttachStatusMessageTimer(&messageTimer);
  RunTimedSimulation(host, timer, window, make, [&] { application.Run(); });
  // The message timer and the host are destroyed before the window, so the links to them are cut
  // first.
  AttachStatusMessageTimer(nullptr);
  window.SetCloseQuery(nullptr);
  window.SetEvents(nullptr);
  return 0;
}

}  // namespace

int RunSimulation(int argc, char* argv[], const SimulationSettings& settings, const SimulationMaker& make) {
  PrepareQtPlatform();
  // QApplication ends the process itself when it cannot reach a display, so this check must come
  // before it.
  if (const std::string problem = DisplayProblem(argc, argv); !problem.empty()) {
    std::fprintf(stderr, "%s: cannot open the window: %s\n", settings.Title.c_str(), problem.c_str());
    return 1;
  }
  QApplication qtApplication(argc, argv);
  // Declared before services, so it outlives the sound thread that writes it, which is joined when
  // services ends.
  std::atomic<bool> soundFailed = false;
  QtServices services([&](const std::string&) { soundFailed = true; });
  QtApplication& application = services.Application();
  PosixFileSystem files;  // saves go through the careful writer
  Installed<InstallFileSystem> filesInstalled(files);
  QtStartupPlatform platform(application);

  const Installation unit(ZarnBaseUnitStart, ZarnBaseUnitEnd);
  SetSimulationProgramValues(settings, platform.ExecutablePath(), platform.KernelMajorVersion());
  LoadProgramFolder(ProgramDir);
  platform.SetApplicationTitle(settings.Title);
  // Stays 1 when RunHosted throws; an EZarnError is shown while the services are still installed.
  int status = 1;
  try {
    status = RunHosted(application, platform, settings, make, soundFailed);
  } catch (const EZarnError& e) {
    application.ShowInformation(settings.Title, e.what());
  }
  return status;
}

}  // namespace zarn
