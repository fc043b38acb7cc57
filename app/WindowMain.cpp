// The launcher's window side, a module of its own (LauncherWindow.h): the Qt platform objects
// are made and installed, then the launcher runs.
#include <memory>

#include <QApplication>

#include "app/LauncherWindow.h"
#include "app/Startup.h"
#include "framework/Application.h"
#include "framework/Speaker.h"
#include "framework/ZarnBaseUnit.h"
#include "menu/InstancePlatform.h"
#include "menu/MenuSettings.h"
#include "platform/linux/instance/QtInstancePlatform.h"
#include "platform/linux/ui/DisplayFailureGuard.h"
#include "platform/linux/ui/FontWarmUp.h"
#include "platform/linux/ui/QtApplication.h"
#include "platform/linux/ui/QtForms.h"
#include "platform/linux/ui/QtStartupPlatform.h"
#include "platform/linux/ui/UserMsgDialog.h"
#include "platform/linux/ui/WindowClass.h"
#include "platform/linux/shell/PosixProgramStarter.h"
#include "platform/linux/sound/AlsaSoundOutput.h"
#include "platform/linux/sound/PcSpeakerBeeper.h"
#include "platform/linux/sound/X86SpeakerPorts.h"
#include "tonegen/SoundOutput.h"

extern "C" __attribute__((visibility("default"))) int PomeralWindowMain(int argc, char** argv,
                                                                      const LauncherHandOver& handOver) {
  // Started programs get the environment the launcher was given, not its own Qt settings,
  // and not the desktop's startup id, which was the launcher's own.
  const Environment givenEnvironment =
      WithoutVariables(CurrentEnvironment(), {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"});
  PrepareQtPlatform();
  StartFontWarmUp();
  auto displayGuard = std::make_unique<DisplayFailureGuard>(argc, argv, "pomeral");
  QApplication qtApplication(argc, argv);
  displayGuard.reset();
  QGuiApplication::setDesktopFileName("pomeral");  // matches the menu entry and its icon
  SetWindowClass("pomeral", "Pomeral");            // the entry's StartupWMClass, on X11

  QtApplication application;
  InstallApplication(&application);
  InstallQtUserMsgFactory();
  InstallQtFormFactories();
  QtStartupPlatform platform(application);
  QtInstancePlatform instances({handOver.Outcome, handOver.Listener, handOver.FailureDetail});
  InstallInstancePlatform(&instances);
  // The runner is read when a program is started, after start-up has loaded the settings.
  PosixProgramStarter starter([] { return WindowsProgramRunner; }, givenEnvironment);
  InstallProgramStarter(&starter);
  // Nothing here opens a device: sound output, speaker and ports are reached at first use.
  AlsaSoundOutput sound;
  InstallSoundOutput(&sound);
  PcSpeakerBeeper beeper;
  InstallBeeper(&beeper);
  X86SpeakerPorts ports;
  InstallSpeakerPorts(&ports);

  const int status = RunPomeral(platform);
  InstallSpeakerPorts(nullptr);
  InstallBeeper(nullptr);
  InstallSoundOutput(nullptr);
  InstallProgramStarter(nullptr);
  RemoveQtFormFactories();
  InstallUserMsgFactory(nullptr);
  InstallInstancePlatform(nullptr);
  InstallApplication(nullptr);
  ZarnBaseUnitEnd();
  FinishFontWarmUp();
  return status;
}
