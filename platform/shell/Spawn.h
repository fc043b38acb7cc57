// Starting a process that outlives the launcher, without a shell in between.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Runs argv[0] (a path, not looked up on the search path) with the given arguments in
// a new session, in workDir, with default signal handling and only the standard
// streams inherited. Returns 0 and sets child, or the error number of the failure,
// including a failed exec.
int SpawnDetached(const std::vector<std::string>& argv, const std::string& workDir, pid_t& child);
