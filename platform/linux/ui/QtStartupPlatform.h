// What the start-up sequence needs, on Linux with Qt.
#pragma once

#include "app/StartupPlatform.h"


namespace zarn {

class QtApplication;

class QtStartupPlatform final : public StartupPlatform {
 public:
  explicit QtStartupPlatform(QtApplication& application) : application_(application) {}

  std::string ExecutablePath() override;
  std::optional<unsigned> KernelMajorVersion() override;
  bool AddFontResource(const std::string& path) override;
  void SetApplicationTitle(const std::string& title) override;
  std::unique_ptr<Form> CreateMainForm() override;
  void Run() override;

 private:
  QtApplication& application_;
};

// The leading number of a kernel release such as "6.1.0-18-amd64".
std::optional<unsigned> MajorVersionOf(const std::string& release);

}  // namespace zarn
