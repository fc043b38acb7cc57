#include "platform/linux/shell/Spawn.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <signal.h>
#include <spawn.h>

extern char** environ;

namespace zarn {

namespace {

// Owns the attribute and file-action objects for one spawn.
class SpawnSetup {
 public:
  SpawnSetup() {
    posix_spawnattr_init(&attr_);
    posix_spawn_file_actions_init(&actions_);
  }
  ~SpawnSetup() {
    posix_spawn_file_actions_destroy(&actions_);
    posix_spawnattr_destroy(&attr_);
  }
  SpawnSetup(const SpawnSetup&) = delete;
  SpawnSetup& operator=(const SpawnSetup&) = delete;

  // A new session, so that the program is not ended with the launcher's terminal;
  // no blocked and no ignored signals carried over.
  int Detach() {
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    if (int e = posix_spawnattr_setsigmask(&attr_, &none)) return e;
    if (int e = posix_spawnattr_setsigdefault(&attr_, &all)) return e;
    return posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  int Enter(const std::string& dir) {
    if (int e = posix_spawn_file_actions_addchdir_np(&actions_, dir.c_str())) return e;
    // The launcher's window and sound connections stay with the launcher.
    return posix_spawn_file_actions_addclosefrom_np(&actions_, 3);
  }
  int Run(const std::vector<std::string>& argv, const Environment& environment, pid_t& child) {
    std::vector<char*> args = Pointers(argv);
    std::vector<char*> variables = Pointers(environment);
    // glibc reports a failed exec through the result, not through the child's exit.
    return posix_spawn(&child, args[0], &actions_, &attr_, args.data(), variables.data());
  }

 private:
  // The null-terminated array of C strings that exec takes.
  static std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const auto& s : strings) pointers.push_back(const_cast<char*>(s.c_str()));
    pointers.push_back(nullptr);
    return pointers;
  }

  posix_spawnattr_t attr_;
  posix_spawn_file_actions_t actions_;
};

}  // namespace

Environment CurrentEnvironment() {
  Environment environment;
  for (char** variable = environ; variable && *variable; ++variable) environment.emplace_back(*variable);
  return environment;
}

Environment WithoutVariables(Environment environment, const std::vector<std::string>& names) {
  std::erase_if(environment, [&](const std::string& entry) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return entry.starts_with(name + "="); });
  });
  return environment;
}

std::optional<std::string> FindVariable(const Environment& environment, const std::string& name) {
  const std::string prefix = name + "=";
  for (const auto& entry : environment)
    if (entry.starts_with(prefix)) return entry.substr(prefix.size());
  return std::nullopt;
}

int SpawnDetached(const std::vector<std::string>& argv, const std::string& workDir,
                  const Environment& environment, pid_t& child) {
  if (argv.empty()) return EINVAL;
  SpawnSetup setup;
  if (int e = setup.Detach()) return e;
  if (int e = setup.Enter(workDir)) return e;
  return setup.Run(argv, environment, child);
}

}  // namespace zarn
