// What the start-up sequence needs, on the Windows API.
#pragma once

#include <string>
#include <vector>

#include "app/StartupPlatform.h"

namespace zarn {

class Win32Application;

class Win32StartupPlatform final : public StartupPlatform {
 public:
  explicit Win32StartupPlatform(Win32Application& application) : application_(application) {}
  // Removes the fonts it registered: they were this process's only.
  ~Win32StartupPlatform() override;
  Win32StartupPlatform(const Win32StartupPlatform&) = delete;
  Win32StartupPlatform& operator=(const Win32StartupPlatform&) = delete;

  std::string ExecutablePath() override;
  std::optional<unsigned> KernelMajorVersion() override;
  bool AddFontResource(const std::string& path) override;
  void SetApplicationTitle(const std::string& title) override { title_ = title; }
  std::unique_ptr<Form> CreateMainForm() override;
  void Run() override;

  const std::string& ApplicationTitle() const { return title_; }
  // The main window's caption names the program's folder when the cell screen cannot: its
  // name holds a character that Windows-1252 lacks. For the launcher, whose missing-program
  // screen names that folder.
  void NameFolderInCaption() { nameFolder_ = true; }

 private:
  Win32Application& application_;
  std::vector<std::wstring> fonts_;
  std::string title_;
  bool nameFolder_ = false;
};

}  // namespace zarn
