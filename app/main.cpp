// The program's glue: the Qt platform objects are made and installed, then the launcher runs.
#include <QApplication>

#include "app/Startup.h"
#include "framework/Application.h"
#include "framework/Speaker.h"
#include "menu/MenuSettings.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtForms.h"
#include "platform/qt/QtStartupPlatform.h"
#include "platform/qt/UserMsgDialog.h"
#include "platform/shell/PosixProgramStarter.h"
#include "platform/sound/AlsaSoundOutput.h"
#include "platform/sound/PcSpeakerBeeper.h"
#include "platform/sound/X86SpeakerPorts.h"
#include "tonegen/SoundOutput.h"

int main(int argc, char* argv[]) {
  PrepareQtPlatform();
  QApplication qtApplication(argc, argv);

  QtApplication application;
  InstallApplication(&application);
  InstallQtUserMsgFactory();
  InstallQtFormFactories();
  QtStartupPlatform platform(application);
  // The runner is read when a program is started, after start-up has loaded the settings.
  PosixProgramStarter starter([] { return WindowsProgramRunner; });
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
  InstallApplication(nullptr);
  return status;
}
