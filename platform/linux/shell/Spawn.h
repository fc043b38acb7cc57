// Starting a process that outlives the launcher, without a shell in between.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace zarn {

// "NAME=value" entries, as a process is given them.
using Environment = std::vector<std::string>;

// This process's environment as it stands now.
Environment CurrentEnvironment();
// The environment with the named variables taken out.
Environment WithoutVariables(Environment environment, const std::vector<std::string>& names);
// The value of the named variable, if it is set.
std::optional<std::string> FindVariable(const Environment& environment, const std::string& name);

// Runs argv[0] (a path, not looked up on the search path) with the given arguments and
// environment in a new session, in workDir, with default signal handling and only the
// standard streams inherited. Returns 0 and sets child, or the error number of the
// failure, including a failed exec.
int SpawnDetached(const std::vector<std::string>& argv, const std::string& workDir,
                  const Environment& environment, pid_t& child);

}  // namespace zarn
