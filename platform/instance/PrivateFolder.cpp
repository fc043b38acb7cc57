#include "platform/instance/PrivateFolder.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

bool IsPrivateFolder(const std::string& path) {
  struct stat status{};
  if (path.empty() || lstat(path.c_str(), &status) != 0) return false;
  return S_ISDIR(status.st_mode) && status.st_uid == getuid() && (status.st_mode & 077) == 0;
}

std::optional<std::string> PrivateRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && IsPrivateFolder(runtime)) return std::string(runtime);

  const char* temp = std::getenv("TMPDIR");
  std::string folder = (temp && *temp == '/') ? temp : "/tmp";
  if (folder.back() != '/') folder += '/';
  folder += "pomeral-" + std::to_string(getuid());
  // An existing folder is used only when it is already ours and private: one made by
  // someone else in a shared temporary folder is refused, not repaired.
  mkdir(folder.c_str(), 0700);
  if (!IsPrivateFolder(folder)) return std::nullopt;
  return folder;
}
