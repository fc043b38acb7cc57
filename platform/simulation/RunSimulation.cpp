/*
 * Runs a simulation from process start to exit status. RunSimulation checks the display, installs
 * the platform objects where the framework finds them and sets the program's values; RunHosted
 * then builds window, host and timer and stays in the event loop until the window closes. The
 * installed objects are locals of RunSimulation, so they outlast everything RunHosted makes.
 */
#include "platform/simulation/RunSimulation.h"

#include <atomic>
#include <cstdio>
#include <optional>

#include <QApplication>

#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"
#include "framework/SimulationHost.h"
#include "framework/StartupMessage.h"
#include "framework/Speaker.h"
#include "framework/UserMessages.h"
#include "framework/ZarnBaseUnit.h"
#include "platform/file/PosixFileSystem.h"
#include "platform/qt/DisplayCheck.h"
#include "platform/qt/MainWindow.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtForms.h"
#include "platform/qt/QtStartupPlatform.h"
#include "platform/qt/UserMsgDialog.h"
#include "platform/simulation/QtGameTimer.h"
#include "platform/sound/AlsaSoundOutput.h"
#include "platform/sound/PcSpeakerBeeper.h"
#include "platform/sound/X86SpeakerPorts.h"
#include "tonegen/SoundOutput.h"

namespace {

const char* const kFontMissing =
    "Unable to find font file ZARN.TTF\r\nPlease ensure it is present in\r\nthe program file's directory.";
const char* const kFontUnusable = "The font file ZARN.TTF\r\ncannot be used.";

// Registers the font beside the program; false when it is missing or unusable.
bool RegisterCellFont(QtStartupPlatform& platform, std::string& failure) {
  const auto font = TheProgramFolder().Find("ZARN.TTF");
  if (!font) failure = kFontMissing;
  else if (!platform.AddFontResource(*font)) failure = kFontUnusable;
  // The text doubles as the result, so failure must be empty on entry.
  return failure.empty();
}

// The host's life: from the hidden form to the end of the event loop.
int RunHosted(QtApplication& application, QtStartupPlatform& platform, const SimulationSettings& settings,
              const SimulationMaker& make, std::atomic<bool>& soundFailed) {
  std::string failure;
  const bool fontReady = RegisterCellFont(platform, failure);
  MainWindow window;
  window.SetOnClose([&] { application.Terminate(); });
  // Optional, so that the host can be built inside the try block and still live after it. Declared
  // after the window, it is destroyed first.
  std::optional<SimulationHost> made;
  try {
    made.emplace(window, settings);
  } catch (const EZarnFatalExcept& e) {
    ShowStartupMessage(window, e.what() + std::string("\r\nTerminating...."));
    return 1;
  }
  SimulationHost& host = *made;
  // A font can register and still give no usable cells, which shows only once the host has been
  // made. Font failures are therefore held until here and reported in one place.
  if (fontReady && TheSystem->CellWidth() == 0) failure = kFontUnusable;
  if (!failure.empty()) {
    ShowUserMessage(failure + "\r\nTerminating....");
    return 1;
  }
  window.SetEvents(&host);
  window.SetCloseQuery([&] { return host.CanClose(); });
  QtGameTimer timer(
      [&] {
        // The device failed on the sound thread; the effects go quiet on this one.
        if (soundFailed.exchange(false) && TheSystem->SoundOn()) TheSystem->SetSoundOn(false);
        return host.TimerFired();
      },
      [] { return TheSystem->TickDelay(); });
  // From here the host holds a pointer to a local timer, which must be detached before this
  // function returns.
  host.AttachGameTimer(&timer);
  // On before Start, which may pause it; started again after it, at the pace Start has set.
  TheSystem->SetGameTimer(true);
  host.Start(make());
  // A timer that Start has switched off stays off.
  if (TheSystem->GameTimer()) {
    TheSystem->SetGameTimer(false);
    TheSystem->SetGameTimer(true);
  }
  window.SetVisible(true);
  application.Run();
  // The close query captures the host by reference and the window holds its address, so both are
  // cleared while window, host and timer all still exist.
  window.SetCloseQuery(nullptr);
  window.SetEvents(nullptr);
  host.AttachGameTimer(nullptr);
  return 0;
}

}  // namespace

int RunSimulation(int argc, char* argv[], const SimulationSettings& settings, const SimulationMaker& make) {
  PrepareQtPlatform();
  // Checked before QApplication is made, because its constructor ends the process when no display
  // can be opened, leaving no chance to return a status.
  if (const std::string problem = DisplayProblem(argc, argv); !problem.empty()) {
    std::fprintf(stderr, "%s: cannot open the window: %s\n", settings.Title.c_str(), problem.c_str());
    return 1;
  }
  QApplication qtApplication(argc, argv);
  QtApplication application;
  InstallApplication(&application);
  InstallQtUserMsgFactory();
  InstallQtFormFactories();
  std::atomic<bool> soundFailed = false;
  // The reporter runs on the playing thread, so it only sets a flag that the timer's tick picks
  // up. The flag is declared before the output, whose destructor stops the worker, and so outlives
  // its last use.
  AlsaSoundOutput sound([&](const std::string&) { soundFailed = true; });
  InstallSoundOutput(&sound);
  PcSpeakerBeeper beeper;
  InstallBeeper(&beeper);
  X86SpeakerPorts ports;
  InstallSpeakerPorts(&ports);
  PosixFileSystem files;  // saves go through the careful writer
  InstallFileSystem(&files);
  QtStartupPlatform platform(application);

  ZarnBaseUnitStart();
  SetSimulationProgramValues(settings, platform.ExecutablePath(), platform.KernelMajorVersion());
  LoadProgramFolder(ProgramDir);
  platform.SetApplicationTitle(settings.Title);
  // Stays 1 when RunHosted throws; its window and host are already gone when the message is shown.
  int status = 1;
  try {
    status = RunHosted(application, platform, settings, make, soundFailed);
  } catch (const EZarnError& e) {
    application.ShowInformation(settings.Title, e.what());
  }

  // Each pointer is cleared while its object still exists; the objects themselves are destroyed
  // only on return.
  InstallFileSystem(nullptr);
  InstallSpeakerPorts(nullptr);
  InstallBeeper(nullptr);
  InstallSoundOutput(nullptr);
  RemoveQtFormFactories();
  InstallUserMsgFactory(nullptr);
  InstallApplication(nullptr);
  ZarnBaseUnitEnd();
  return status;
}
