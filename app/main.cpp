// The program's glue: the Qt platform objects are made and installed, then the launcher runs.
#include <QApplication>

#include "app/Startup.h"
#include "framework/Application.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtStartupPlatform.h"
#include "platform/qt/UserMsgDialog.h"

int main(int argc, char* argv[]) {
  QApplication qtApplication(argc, argv);

  QtApplication application;
  InstallApplication(&application);
  InstallQtUserMsgFactory();
  QtStartupPlatform platform(application);

  const int status = RunPomeral(platform);

  InstallUserMsgFactory(nullptr);
  InstallApplication(nullptr);
  return status;
}
