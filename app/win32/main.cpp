// The program's glue on Windows: the Windows API's platform objects are made and installed,
// then the launcher runs. Built for the GUI subsystem: no console window opens.
#include "app/Startup.h"
#include "framework/Installed.h"
#include "framework/ZarnBaseUnit.h"
#include "menu/InstancePlatform.h"
#include "menu/ProgramStarter.h"
#include "platform/win32/instance/Win32InstancePlatform.h"
#include "platform/win32/shell/Win32ProgramStarter.h"
#include "platform/win32/simulation/Win32Services.h"
#include "platform/win32/ui/Win32StartupPlatform.h"

using namespace zarn;

int main() {
  // A copy started while one runs hands over to it before it makes anything of its own.
  Win32InstancePlatform instances;
  if (instances.HandOver({}, HandOverWait) == HandOverResult::HandedOver) return 0;

  Win32Services services;
  Installed<InstallInstancePlatform> instancesInstalled(instances);
  Win32ProgramStarter starter;
  Installed<InstallProgramStarter> starterInstalled(starter);
  const Installation unit([] {}, ZarnBaseUnitEnd);

  Win32StartupPlatform platform(services.Application());
  platform.NameFolderInCaption();
  return RunPomeral(platform);
}
