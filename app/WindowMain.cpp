// The launcher's window side, a module of its own (LauncherWindow.h): the Qt platform objects
// are made and installed, then the launcher runs.
#include <memory>

#include <QApplication>

#include "app/LauncherWindow.h"
#include "app/Startup.h"
#include "framework/Installed.h"
#include "framework/ZarnBaseUnit.h"
#include "menu/InstancePlatform.h"
#include "menu/MenuSettings.h"
#include "platform/linux/instance/QtInstancePlatform.h"
#include "platform/linux/ui/DisplayFailureGuard.h"
#include "platform/linux/ui/FontWarmUp.h"
#include "platform/linux/ui/QtStartupPlatform.h"
#include "platform/linux/ui/WindowClass.h"
#include "platform/linux/shell/PosixProgramStarter.h"
#include "platform/linux/simulation/QtServices.h"

using namespace zarn;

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

  QtServices services;
  QtStartupPlatform platform(services.Application());
  QtInstancePlatform instances({handOver.Outcome, handOver.Listener, handOver.FailureDetail});
  Installed<InstallInstancePlatform> instancesInstalled(instances);
  // The runner is read when a program is started, after start-up has loaded the settings.
  PosixProgramStarter starter([] { return WindowsProgramRunner; }, givenEnvironment);
  Installed<InstallProgramStarter> starterInstalled(starter);
  const Installation unit([] {}, ZarnBaseUnitEnd);

  const int status = RunPomeral(platform);
  FinishFontWarmUp();
  return status;
}
