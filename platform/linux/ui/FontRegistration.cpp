#include "platform/linux/ui/FontRegistration.h"

#include <utility>

#include <vector>

#include <QFontDatabase>

#include "platform/linux/ui/FontFiles.h"

namespace zarn {

namespace {

// On the GUI thread only: a thread of its own would still be at work when showing the first
// window starts a process, which a child of a busy program must not be.
std::vector<std::string>& Pending() {
  static std::vector<std::string> files;
  return files;
}

}  // namespace

void RegisterFontLater(const std::string& file) { Pending().push_back(file); }

// From the file's bytes, which a path Qt would take as text cannot always name.
void RegisterPendingFonts() {
  const std::vector<std::string> files = std::exchange(Pending(), {});
  for (const std::string& file : files) QFontDatabase::addApplicationFontFromData(FontFileBytes(file));
}

}  // namespace zarn
