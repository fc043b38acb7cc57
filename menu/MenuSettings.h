// The menu's settings from ZARN.INI, in the program's section.
#pragma once

#include <string>

// The maker's web address shown on the missing-program screen; key "MakerWebAddress".
extern std::string MakerWebAddress;
// The command that runs Windows programs (files starting with "MZ"), a name looked up
// on the search path or a full path; key "WindowsProgramRunner". Empty: none.
extern std::string WindowsProgramRunner;

extern const std::string DefaultMakerWebAddress;
extern const std::string DefaultWindowsProgramRunner;

// Reads both from ProgramDir's ZARN.INI; a missing or unreadable file keeps the defaults.
void LoadMenuSettings();
