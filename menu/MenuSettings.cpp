/*
 * Holds two menu settings as globals that start at their defaults, and refreshes them from the
 * program's section of the settings file.
 */
#include "menu/MenuSettings.h"

#include <exception>

#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"

using namespace zarn;

const std::string DefaultMakerWebAddress = "https://example.invalid/zarn";
const std::string DefaultWindowsProgramRunner = "wine";

// Globals in one file are initialised top to bottom, so the defaults must stay defined above these
// copies.
std::string MakerWebAddress = DefaultMakerWebAddress;
std::string WindowsProgramRunner = DefaultWindowsProgramRunner;

void LoadMenuSettings() {
  // Reset first, so a repeated call whose read throws does not keep the earlier load's values.
  MakerWebAddress = DefaultMakerWebAddress;
  WindowsProgramRunner = DefaultWindowsProgramRunner;
  try {
    const IniFile& ini = TheSettingsFile();
    MakerWebAddress = ini.ReadText(ProgramName, "MakerWebAddress", DefaultMakerWebAddress);
    WindowsProgramRunner = ini.ReadString(ProgramName, "WindowsProgramRunner", DefaultWindowsProgramRunner);
  } catch (const std::exception&) {
    // The window position read reports a broken file; the defaults stay.
  }
}
