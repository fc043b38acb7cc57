// Starts a program file of the program folder directly, or a Windows program through
// a runner such as wine. No shell is involved: the command is the file's path alone,
// or the runner and the file's path.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "menu/ProgramStarter.h"
#include "platform/linux/shell/Spawn.h"

namespace zarn {

class PosixProgramStarter final : public ProgramStarter {
 public:
  // runner gives, at each start, the command for Windows programs: a name looked up
  // on the search path, or a path (a relative one from the program folder). Empty:
  // Windows programs cannot be started. Programs get the environment given here, and
  // the runner is looked up on its search path.
  explicit PosixProgramStarter(std::function<std::string()> runner,
                               Environment environment = CurrentEnvironment());

  // The file is matched case-blind in the folder only, never on the search path.
  int Open(const std::string& folder, const std::string& file) override;
  // For a missing runner or interpreter: what is missing and that it needs installing.
  std::string FailureText() const override { return failureText_; }

  // The process started last; the launcher ends right after a start and never reaps it.
  std::optional<pid_t> LastChild() const { return lastChild_; }

 private:
  int StartDirect(const std::string& dir, const std::string& path);
  int StartWithRunner(const std::string& dir, const std::string& path);

  std::optional<std::string> FindRunner(const std::string& dir, const std::string& runner) const;

  std::function<std::string()> runner_;
  Environment environment_;
  std::optional<pid_t> lastChild_;
  std::string failureText_;
};

}  // namespace zarn
