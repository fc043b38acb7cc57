// The menu's settings from ZARN.INI, in the program's section.
#pragma once

#include <string>

// The maker's web address shown on the missing-program screen.
extern std::string MakerWebAddress;
// The command that runs Windows programs (files starting with "MZ").
extern std::string WindowsProgramRunner;

// Reads both from ProgramDir's ZARN.INI; a missing or unreadable file keeps the defaults.
void LoadMenuSettings();
