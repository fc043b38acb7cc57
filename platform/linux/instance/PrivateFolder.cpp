#include "platform/linux/instance/PrivateFolder.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::optional<std::string> AbsoluteVariable(const char* name) {
  const char* value = std::getenv(name);
  // The base-directory rules say a relative path is to be ignored.
  if (!value || value[0] != '/') return std::nullopt;
  return std::string(value);
}

std::optional<std::string> HomeFolder() {
  if (auto home = AbsoluteVariable("HOME")) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
  if (!found->pw_dir || found->pw_dir[0] != '/') return std::nullopt;
  return std::string(found->pw_dir);
}

std::optional<std::string> CacheFolder() {
  if (auto cache = AbsoluteVariable("XDG_CACHE_HOME")) return cache;
  if (auto home = HomeFolder()) return *home + "/.cache";
  return std::nullopt;
}

std::string HostName() {
  char name[HOST_NAME_MAX + 1] = {};
  if (gethostname(name, sizeof name - 1) != 0 || !name[0]) return "localhost";
  std::string safe;
  for (const char* c = name; *c; ++c) safe += (*c == '/' ? '_' : *c);
  return safe;
}

// Which folder on the way to mend, why, and how: the launcher's own cache folder when it is
// what kept the runtime folder from being made.
std::string RuntimeFolderProblem(const std::string& own, const std::string& folder, int madeError) {
  std::string culprit = folder, why = PrivateFolderProblem(folder);
  struct stat status{};
  if (lstat(folder.c_str(), &status) != 0) {
    const std::string ownWhy = PrivateFolderProblem(own);
    if (ownWhy.starts_with("is a symbolic link") || ownWhy.starts_with("is not a folder") ||
        ownWhy.starts_with("belongs to another user")) {
      culprit = own;
      why = ownWhy;
    } else if (madeError != 0) {
      why = std::string("cannot be made: ") + std::strerror(madeError);
    }
  }
  return "the folder for the single-instance files, " + culprit + ", " + why +
         ". Remove it, or make it a folder of your own that only you may enter (chmod 700), "
         "or set XDG_RUNTIME_DIR to such a folder; then start the launcher again.";
}

}  // namespace

bool IsPrivateFolder(const std::string& path) { return PrivateFolderProblem(path).empty(); }

std::string PrivateFolderProblem(const std::string& path) {
  struct stat status{};
  if (path.empty()) return "is not named";
  if (lstat(path.c_str(), &status) != 0) return std::string("cannot be made: ") + std::strerror(errno);
  if (S_ISLNK(status.st_mode)) return "is a symbolic link";
  if (!S_ISDIR(status.st_mode)) return "is not a folder";
  if (status.st_uid != getuid()) return "belongs to another user (uid " + std::to_string(status.st_uid) + ")";
  if ((status.st_mode & 077) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
    return std::string("is open to other users (mode ") + mode + ")";
  }
  return {};
}

std::optional<std::string> PrivateRuntimeFolder(std::string* problem) {
  const auto runtime = AbsoluteVariable("XDG_RUNTIME_DIR");
  if (runtime && IsPrivateFolder(*runtime)) return runtime;

  const auto cache = CacheFolder();
  if (!cache) {
    if (problem) *problem = "no folder for the single-instance files: neither HOME nor XDG_CACHE_HOME names one";
    return std::nullopt;
  }
  // A home shared between hosts must not share a lock, as the socket beside it is local.
  const std::string own = *cache + "/pomeral";
  const std::string folder = own + "/runtime-" + HostName();
  // The cache folder may not exist yet; what is made is the user's own, and only an
  // existing folder that is already private is used: nothing is repaired.
  int madeError = 0;
  for (const std::string& step : {*cache, own, folder})
    if (mkdir(step.c_str(), 0700) != 0 && errno != EEXIST && madeError == 0) madeError = errno;
  const std::string why = PrivateFolderProblem(folder);
  if (why.empty()) return folder;
  if (problem) *problem = RuntimeFolderProblem(own, folder, madeError);
  return std::nullopt;
}
