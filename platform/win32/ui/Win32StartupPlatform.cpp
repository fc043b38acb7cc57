#include "platform/win32/ui/Win32StartupPlatform.h"

#include <windows.h>
// The platform interface's AddFontResource, not the Windows API's AddFontResourceA.
#undef AddFontResource

#include "framework/Windows1252.h"
#include "platform/win32/ui/Win32Application.h"
#include "platform/win32/file/Win32LongPath.h"
#include "platform/win32/ui/Win32MainWindow.h"
#include "platform/win32/file/Win32Utf8.h"

namespace zarn {

Win32StartupPlatform::~Win32StartupPlatform() {
  for (const std::wstring& font : fonts_) RemoveFontResourceExW(font.c_str(), FR_PRIVATE, nullptr);
}

// The path as UTF-8 from its wide form, which holds every name a folder can have; a path
// longer than MAX_PATH is read in a larger buffer.
std::string Win32StartupPlatform::ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return Utf8Of(path);
    }
    path.resize(path.size() * 2);
  }
}

// The version query answers up to what the manifest declares the program supports. The
// framework counts a major version above 4 as NT; NT 4 itself is NT too, so it reads as 5.
std::optional<unsigned> Win32StartupPlatform::KernelMajorVersion() {
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  const bool known = GetVersionExA(&version) != 0;
#pragma GCC diagnostic pop
  if (!known) return std::nullopt;
  if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion <= 4) return 5;
  return version.dwMajorVersion;
}

// Private to this process, so the font is never left installed for other programs. GDI takes
// no path of MAX_PATH or more: such a one is given in its short form.
bool Win32StartupPlatform::AddFontResource(const std::string& path) {
  const std::wstring file = PathWithinMaxPath(WideOf(path));
  if (file.empty() || AddFontResourceExW(file.c_str(), FR_PRIVATE, nullptr) == 0) return false;
  fonts_.push_back(file);
  return true;
}

namespace {

// The folder of the running program by its long name, with its trailing separator.
std::wstring ProgramFolderLongName(const std::string& executable) {
  std::wstring path = WideOf(executable);
  path.resize(path.find_last_of(L'\\') + 1);
  std::wstring longName(32768, L'\0');
  const DWORD length = GetLongPathNameW(path.c_str(), longName.data(), static_cast<DWORD>(longName.size()));
  if (length == 0 || length >= longName.size()) return path;
  longName.resize(length);
  return longName;
}

}  // namespace

std::unique_ptr<Form> Win32StartupPlatform::CreateMainForm() {
  auto window = std::make_unique<Win32MainWindow>();
  window->SetOnClose([this] { application_.Terminate(); });
  if (nameFolder_) {
    const std::wstring folder = ProgramFolderLongName(ExecutablePath());
    if (!Utf8ToWindows1252(Utf8Of(folder))) window->SetCaptionSuffix(L" \u2014 " + folder);
  }
  return window;
}

void Win32StartupPlatform::Run() { application_.Run(); }

}  // namespace zarn
