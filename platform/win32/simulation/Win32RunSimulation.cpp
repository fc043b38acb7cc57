// RunSimulation on the Windows API: the same entry point as on Linux, on the platform layer
// pomeral.exe uses. The window's messages go to the framework's simulation host; the game
// timer runs on the window's message loop.
#include "platform/simulation/RunSimulation.h"

#include <optional>

#include <windows.h>
// The platform interface's AddFontResource, not the Windows API's AddFontResourceA.
#undef AddFontResource

#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/FileSystem.h"
#include "framework/Installed.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"
#include "framework/SimulationHost.h"
#include "framework/SimulationRun.h"
#include "framework/ZarnBaseUnit.h"
#include "platform/win32/ui/Win32Application.h"
#include "platform/win32/file/Win32FileSystem.h"
#include "platform/win32/simulation/Win32GameTimer.h"
#include "platform/win32/simulation/Win32Services.h"
#include "platform/win32/ui/Win32MainWindow.h"
#include "platform/win32/ui/Win32StartupPlatform.h"

namespace zarn {

namespace {

// The host's life: from the hidden window to the end of the message loop.
int RunHosted(Win32Application& application, Win32StartupPlatform& platform, const SimulationSettings& settings,
              const SimulationMaker& make) {
  const std::string fontFailure =
      RegisterCellFont([&](const std::string& path) { return platform.AddFontResource(path); });
  Win32MainWindow window;
  window.SetOnClose([&] { application.Terminate(); });
  std::optional<SimulationHost> made;
  if (!MakeSimulationHost(made, window, settings) || !CellFontUsable(fontFailure)) return 1;
  SimulationHost& host = *made;
  window.SetEvents(&host);
  window.SetCloseQuery([&] { return host.CanClose(); });
  Win32GameTimer timer(window.Handle(), [&] { return host.TimerFired(); }, [] { return TheSystem->TickDelay(); });
  Win32GameTimer messageTimer(window.Handle(), [] { return StatusMessageTimerFired(); },
                              [] { return TheSystem->StatusMessageLeft(); });
  AttachStatusMessageTimer(&messageTimer);
  RunTimedSimulation(host, timer, window, make, [&] { application.Run(); });
  AttachStatusMessageTimer(nullptr);
  window.SetCloseQuery(nullptr);
  window.SetEvents(nullptr);
  return 0;
}

}  // namespace

int RunSimulation(int, char*[], const SimulationSettings& settings, const SimulationMaker& make) {
  Win32Services services;
  Win32Application& application = services.Application();
  Win32FileSystem files;  // saves go through the careful writer
  Installed<InstallFileSystem> filesInstalled(files);

  const Installation unit(ZarnBaseUnitStart, ZarnBaseUnitEnd);
  Win32StartupPlatform platform(application);
  SetSimulationProgramValues(settings, platform.ExecutablePath(), platform.KernelMajorVersion());
  LoadProgramFolder(ProgramDir);
  platform.SetApplicationTitle(settings.Title);
  int status = 1;
  try {
    status = RunHosted(application, platform, settings, make);
  } catch (const EZarnError& e) {
    application.ShowInformation(settings.Title, e.what());
  }
  return status;
}

}  // namespace zarn
