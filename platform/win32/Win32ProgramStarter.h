// Starts a program file of the program folder through the shell's "open", on its full path
// and with the folder as the working folder, so that no other folder is searched.
#pragma once

#include <cstdint>

#include "menu/ProgramStarter.h"

class Win32ProgramStarter final : public ProgramStarter {
 public:
  int Open(const std::string& folder, const std::string& file) override;
};

// What the shell's result means as a StartResult: its failure numbers are kept as they are
// (they are the same numbering), any success is Started.
int StartResultOf(std::intptr_t shellResult);
