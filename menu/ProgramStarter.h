// Starts a program file of the program folder, as the shell's "open" would.
#pragma once

#include <string>

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Starts the file named (matched case-blind) in the folder. Returns 33 or more on
  // success, else a failure code from 0 to 32 as the shell reports them:
  // 2 file not found, 3 folder not found, 5 access denied, 8 out of memory,
  // 11 bad format, 26 sharing violation, 31 no program to run it.
  virtual int Open(const std::string& folder, const std::string& file) = 0;
};

ProgramStarter& TheProgramStarter();
void InstallProgramStarter(ProgramStarter* starter);
