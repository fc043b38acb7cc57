#include "platform/linux/ui/QtStartupPlatform.h"

#include <charconv>
#include <filesystem>

#include <sys/utsname.h>

#include <QCoreApplication>
#include <QFile>

#include "platform/linux/ui/FontFiles.h"
#include "platform/linux/ui/FontRegistration.h"
#include "platform/linux/ui/MainWindow.h"
#include "platform/linux/ui/QtApplication.h"
#include "platform/linux/ui/Win1252.h"

namespace zarn {

std::optional<unsigned> MajorVersionOf(const std::string& release) {
  unsigned major = 0;
  const char* end = release.data() + release.size();
  const auto [stop, error] = std::from_chars(release.data(), end, major);
  if (error != std::errc() || stop == release.data()) return std::nullopt;
  return major;
}

std::string QtStartupPlatform::ExecutablePath() {
  std::error_code error;
  const auto path = std::filesystem::canonical("/proc/self/exe", error);
  if (!error) return path.string();
  return QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
}

std::optional<unsigned> QtStartupPlatform::KernelMajorVersion() {
  utsname name{};
  if (uname(&name) != 0) return std::nullopt;
  return MajorVersionOf(name.release);
}

// The face is checked and named from the file at once; Qt's font database learns of it later,
// for the forms that ask it for the family.
bool QtStartupPlatform::AddFontResource(const std::string& path) {
  const QString family = FontFamilyInFile(path);
  if (family.isEmpty()) return false;
  RememberFontFile(family, path);
  RegisterFontLater(path);
  return true;
}

// The application's name is what the desktop groups its windows by, and the caption
// of boxes that have none; unlike the display name it is not appended to captions.
void QtStartupPlatform::SetApplicationTitle(const std::string& title) {
  QCoreApplication::setApplicationName(FromWindows1252(title));
}

std::unique_ptr<Form> QtStartupPlatform::CreateMainForm() {
  auto window = std::make_unique<MainWindow>();
  window->SetOnClose([this] { application_.Terminate(); });
  return window;
}

void QtStartupPlatform::Run() { application_.Run(); }

}  // namespace zarn
