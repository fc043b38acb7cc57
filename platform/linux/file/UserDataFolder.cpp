// The user data folder on Linux and other POSIX systems, by the XDG base directory rules.
#include "framework/UserData.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace zarn {

namespace {

// A relative HOME would put the folder under whatever folder the program runs in: it is
// ignored, as the launcher ignores it, for the home the password database gives.
std::string HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && home[0] == '/') return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && user->pw_dir[0] == '/') return user->pw_dir;
  return "";
}

std::string DataHome() {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/') return data;
  const std::string home = HomeFolder();
  return home.empty() ? "" : home + "/.local/share";
}

// Makes each missing folder of the path, private to the user as the rules ask.
bool MakeFolders(const std::string& path) {
  for (std::size_t at = path.find('/', 1); ; at = path.find('/', at + 1)) {
    const std::string part = path.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) break;
  }
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

std::string UserDataFolder(const std::string& application) {
  const std::string base = DataHome();
  if (base.empty() || application.empty()) return "";
  const std::string folder = base + "/" + application;
  return MakeFolders(folder) ? folder + "/" : "";
}

}  // namespace zarn
