// Starts a program file of the program folder through the shell's "open", on its full path
// and with the folder as the working folder, so that no other folder is searched.
#pragma once

#include <cstdint>

#include "menu/ProgramStarter.h"

namespace zarn {

class Win32ProgramStarter final : public ProgramStarter {
 public:
  // A folder of the program's name is no program: the shell would open it in Explorer.
  // A path of MAX_PATH or more, which the shell cannot start, is started by its short form.
  int Open(const std::string& folder, const std::string& file) override;
  // Says so when the path is too long even in its short form.
  std::string FailureText() const override { return failure_; }

 private:
  std::string failure_;
};

// What the shell's result means as a StartResult: its failure numbers are kept as they are
// (they are the same numbering), any success is Started.
int StartResultOf(std::intptr_t shellResult);

}  // namespace zarn
