/*
 * Takes the executable's folder from /proc/self/exe, so neither the current folder nor the library
 * search path decides which module is loaded, and looks the entry up there.
 */
#include "platform/linux/shell/CommandModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace zarn {

void* CommandModuleEntry(const char* file, const char* entry, std::string& why, bool lazy) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) {
    why = "cannot find the command's folder: " + error.message();
    return nullptr;
  }
  const std::string module = (program.parent_path() / file).string();
  void* handle = dlopen(module.c_str(), (lazy ? RTLD_LAZY : RTLD_NOW) | RTLD_LOCAL);
  void* address = handle != nullptr ? dlsym(handle, entry) : nullptr;
  // dlerror describes the latest failure, whether dlopen or dlsym failed.
  if (address == nullptr) why = std::string("cannot load ") + file + ": " + dlerror();
  return address;
}

}  // namespace zarn
