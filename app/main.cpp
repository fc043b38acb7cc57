// The program's glue: the Qt platform objects are made and installed, then the launcher runs.
#include <QApplication>

#include "app/Startup.h"
#include "framework/Application.h"
#include "menu/MenuSettings.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtStartupPlatform.h"
#include "platform/qt/UserMsgDialog.h"
#include "platform/shell/PosixProgramStarter.h"

int main(int argc, char* argv[]) {
  QApplication qtApplication(argc, argv);

  QtApplication application;
  InstallApplication(&application);
  InstallQtUserMsgFactory();
  QtStartupPlatform platform(application);
  // The runner is read when a program is started, after start-up has loaded the settings.
  PosixProgramStarter starter([] { return WindowsProgramRunner; });
  InstallProgramStarter(&starter);

  const int status = RunPomeral(platform);

  InstallUserMsgFactory(nullptr);
  InstallApplication(nullptr);
  return status;
}
