// The program's glue on Windows: the Windows API's platform objects are made and installed,
// then the launcher runs. Built for the GUI subsystem: no console window opens.
#include "app/Startup.h"
#include "framework/Application.h"
#include "framework/Speaker.h"
#include "framework/ZarnBaseUnit.h"
#include "menu/InstancePlatform.h"
#include "menu/ProgramStarter.h"
#include "platform/win32/ui/Win32Application.h"
#include "platform/win32/ui/Win32Forms.h"
#include "platform/win32/instance/Win32InstancePlatform.h"
#include "platform/win32/shell/Win32ProgramStarter.h"
#include "platform/win32/sound/Win32SoundOutput.h"
#include "platform/win32/ui/Win32StartupPlatform.h"
#include "tonegen/SoundOutput.h"

int main() {
  // A copy started while one runs hands over to it before it makes anything of its own.
  Win32InstancePlatform instances;
  if (instances.HandOver({}, HandOverWait) == HandOverResult::HandedOver) return 0;

  Win32Application application;
  InstallApplication(&application);
  InstallWin32FormFactories();
  InstallInstancePlatform(&instances);
  Win32ProgramStarter starter;
  InstallProgramStarter(&starter);
  Win32SoundOutput sound;
  InstallSoundOutput(&sound);
  Win32Beeper beeper;
  InstallBeeper(&beeper);
  // The speaker's ports are the system's on NT: the silent stand-in stays installed.

  int status = 0;
  {
    Win32StartupPlatform platform(application);
    platform.NameFolderInCaption();
    status = RunPomeral(platform);
  }

  InstallBeeper(nullptr);
  InstallSoundOutput(nullptr);
  InstallProgramStarter(nullptr);
  RemoveWin32FormFactories();
  InstallInstancePlatform(nullptr);
  InstallApplication(nullptr);
  ZarnBaseUnitEnd();
  return status;
}
