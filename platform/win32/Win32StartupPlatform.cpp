#include "platform/win32/Win32StartupPlatform.h"

#include <windows.h>
// The platform interface's AddFontResource, not the Windows API's AddFontResourceA.
#undef AddFontResource

#include "platform/win32/Win32Application.h"
#include "platform/win32/Win32MainWindow.h"

Win32StartupPlatform::~Win32StartupPlatform() {
  for (const std::string& font : fonts_) RemoveFontResourceExA(font.c_str(), FR_PRIVATE, nullptr);
}

// The path in the system's ANSI code page; a longer one than MAX_PATH is read in a larger buffer.
std::string Win32StartupPlatform::ExecutablePath() {
  std::string path(MAX_PATH, '\0');
  for (;;) {
    const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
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

// Private to this process, so the font is never left installed for other programs.
bool Win32StartupPlatform::AddFontResource(const std::string& path) {
  if (AddFontResourceExA(path.c_str(), FR_PRIVATE, nullptr) == 0) return false;
  fonts_.push_back(path);
  return true;
}

std::unique_ptr<Form> Win32StartupPlatform::CreateMainForm() {
  auto window = std::make_unique<Win32MainWindow>();
  window->SetOnClose([this] { application_.Terminate(); });
  return window;
}

void Win32StartupPlatform::Run() { application_.Run(); }
