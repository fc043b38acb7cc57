// The launcher's start-up sequence and its fatal-error report.
#include "app/Startup.h"

#include <iostream>

#include "app/StartupDialogs.h"
#include "app/StartupPlatform.h"
#include "framework/Application.h"
#include "framework/ControlCharacters.h"
#include "framework/Exceptions.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramStart.h"
#include "framework/ProgramValues.h"
#include "framework/System.h"
#include "framework/TextCase.h"
#include "framework/UserMessages.h"
#include "framework/Windows1252.h"
#include "framework/ZarnBaseUnit.h"
#include "menu/Catalogue.h"
#include "menu/InstanceControl.h"
#include "menu/MainForm.h"
#include "menu/MenuData.h"
#include "menu/MenuSettings.h"

using namespace zarn;

namespace {

// The program's own values: its folder keeps its real spelling; its name is upper case.
void SetProgramValues(StartupPlatform& platform) {
  const ProgramPathParts parts = SplitProgramPath(platform.ExecutablePath());
  ProgramDir = parts.Dir;
  ProgramName = UpperCase(parts.Name);
  SaveExtension = "SAV";
  ReleaseYear = 2026;
  DetectPlatform(platform.KernelMajorVersion());
}

// Creates the main window and runs the checks without which the cell screen cannot work.
// detail receives what a failure has to add to its fixed text.
void CreateMainWindow(StartupPlatform& platform, std::unique_ptr<Form>& window, StartupDialogs& dialogs,
                      std::string& detail) {
  window = platform.CreateMainForm();
  MainForm = std::make_unique<TMainForm>(*window);
  window->SetEvents(MainForm.get());
  const bool fontRegistered =
      MainForm->FormCreate([&](const std::string& path) { return platform.AddFontResource(path); });
  dialogs.Create(*window);
  platform.SetApplicationTitle("Windows ZARNulations: Program Menu");

  if (!TheProgramFolder().Contains("ZARN.TTF"))
    throw EZarnFatalExcept(
        "Unable to find font file ZARN.TTF\r\nPlease ensure it is present in\r\nthe program file's directory.");
  // A font file that cannot be loaded is as unusable as one that measures no cell.
  if (TheSystem->CellWidth() == 0 || !fontRegistered)
    throw EZarnFatalExcept(
        "Windows has flushed the Font data\r\nPlease read the information in\r\nthe help file (Error mesaages).");
  const TCell size = TheSystem->ScreenSize();
  if (!InRange(size.Column, 80, 120) || !InRange(size.Row, 25, 50))
    throw EZarnFatalExcept("Screen must be [80..120] x [25..50] chars");
  if (GetInstanceError() != 0) {
    detail = GetInstanceErrorDetail();
    throw EZarnFatalExcept(" MI_Thread error\r\n Error level " + std::to_string(GetInstanceError()));
  }
}

// The fixed text says what failed; a detail, where the failure has one, says which file or
// folder and what to do, below it and on standard error.
void ReportFatalError(const std::string& message, const std::string& detail) {
  if (MainForm) MainForm->Window().SetVisible(false);
  std::string text = message + "\r\nTerminating....";
  if (!detail.empty()) {
    const std::string shown = EscapeControlCharacters(detail);
    std::cerr << "pomeral: " << shown << std::endl;
    text += "\r\n\r\n" + Windows1252FromUtf8(shown);
  }
  ShowUserMessage(text);
  TheApplication().Terminate();
}

}  // namespace

int RunPomeral(StartupPlatform& platform) {
  ZarnBaseUnitStart();
  MenuUnitStart();
  InstanceUnitStart();
  SetProgramValues(platform);
  LoadProgramFolder(ProgramDir);
  LoadMenuSettings();
  BuildCatalogue();

  int status = 0;
  std::unique_ptr<Form> window;
  StartupDialogs dialogs;  // freed before the window that owns them
  std::string detail;
  try {
    CreateMainWindow(platform, window, dialogs, detail);
    ShowMainFormAtStart();
    platform.Run();
  } catch (const EZarnFatalExcept& e) {
    ReportFatalError(e.what(), detail);
    status = 1;
  }
  TheApplication().Terminate();
  if (window) window->SetEvents(nullptr);
  MainForm.reset();
  InstanceUnitEnd();
  MenuUnitEnd();
  return status;
}
