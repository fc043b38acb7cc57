// The program's glue: the Qt platform objects are made and installed, then the launcher runs.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include <QApplication>

#include "app/Startup.h"
#include "framework/Application.h"
#include "framework/Installed.h"
#include "framework/ZarnBaseUnit.h"
#include "menu/InstanceControl.h"
#include "menu/InstancePlatform.h"
#include "menu/MenuSettings.h"
#include "platform/linux/instance/QtInstancePlatform.h"
#include "platform/linux/instance/QuickHandOver.h"
#include "platform/linux/ui/DisplayFailureGuard.h"
#include "platform/linux/ui/FontWarmUp.h"
#include "platform/linux/ui/QtApplication.h"
#include "platform/linux/ui/QtStartupPlatform.h"
#include "platform/linux/ui/WindowClass.h"
#include "platform/linux/shell/PosixProgramStarter.h"
#include "platform/linux/simulation/QtServices.h"

namespace {

InstanceSettings InstanceSettingsFor(const InstanceStartEnvironment& started, const QuickHandOver& quick,
                                     int keptSuccessorLock) {
  InstanceSettings settings{.Started = started, .SuccessorLock = keptSuccessorLock};
  if (quick.Active()) {
    settings.Display = quick.Display();
    settings.X11 = quick.Connection();
  }
  // Started again holding the successor's lock, the copy does not wait for the answer twice.
  return settings;
}

}  // namespace

int main(int argc, char* argv[]) {
  // As given, for a copy that must start again as an ordinary one (see QuickHandOver.h).
  const Environment startEnvironment = CurrentEnvironment();
  const Restart restart = TakeRestartReason();
  const int keptSuccessorLock = TakeKeptSuccessorLock();
  // Qt takes the desktop's startup id out of the environment as it starts.
  const InstanceStartEnvironment started = ReadInstanceStartEnvironment();
  // Started programs get the environment the launcher was given, not its own Qt settings,
  // and not the desktop's startup id, which was the launcher's own.
  const Environment givenEnvironment =
      WithoutVariables(CurrentEnvironment(), {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"});
  PrepareQtPlatform();
  const QuickHandOver quick = QuickHandOver::Prepare(argc, restart);
  if (!quick.Active()) StartFontWarmUp();
  auto displayGuard = std::make_unique<DisplayFailureGuard>(argc, argv, "pomeral");
  QApplication qtApplication(argc, argv);
  displayGuard.reset();
  QGuiApplication::setDesktopFileName("pomeral");  // matches the menu entry and its icon
  SetWindowClass("pomeral", "Pomeral");            // the entry's StartupWMClass, on X11

  QtServices services;
  QtApplication& application = services.Application();
  QtStartupPlatform platform(application);
  QtInstancePlatform instances(InstanceSettingsFor(started, quick, keptSuccessorLock));
  Installed<InstallInstancePlatform> instancesInstalled(instances);
  RestartWhenShown restartWhenShown(
      argv, startEnvironment, [&instances] { return instances.GaveUp(); },
      [&instances] { return instances.KeepSuccessorLockAcrossExec(); });
  if (quick.Active()) qtApplication.installEventFilter(&restartWhenShown);
  // The runner is read when a program is started, after start-up has loaded the settings.
  PosixProgramStarter starter([] { return WindowsProgramRunner; }, givenEnvironment);
  Installed<InstallProgramStarter> starterInstalled(starter);
  const Installation unit([] {}, ZarnBaseUnitEnd);

  const int status = RunPomeral(platform);
  // A copy that handed over to the running one showed nothing and keeps nothing: it ends at
  // once rather than take its toolkit down piece by piece while the user waits for the other.
  if (HandedOver()) {
    std::cout.flush();
    std::fflush(nullptr);
    std::_Exit(status);
  }
  FinishFontWarmUp();
  return status;
}
