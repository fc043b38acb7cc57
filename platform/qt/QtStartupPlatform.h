// What the start-up sequence needs, on Linux with Qt.
#pragma once

#include <functional>

#include "app/StartupPlatform.h"

class QtApplication;

class QtStartupPlatform final : public StartupPlatform {
 public:
  explicit QtStartupPlatform(QtApplication& application) : application_(application) {}
  ~QtStartupPlatform() override;

  std::string ExecutablePath() override;
  std::optional<unsigned> KernelMajorVersion() override;
  bool AddFontResource(const std::string& path) override;
  void SetApplicationTitle(const std::string& title) override;
  std::unique_ptr<Form> CreateMainForm() override;
  void PrepareToShow() override;
  void Run() override;

  // What PrepareToShow starts; nothing by default.
  void SetShowPreparation(std::function<void()> prepare) { prepareToShow_ = std::move(prepare); }

 private:
  QtApplication& application_;
  std::function<void()> prepareToShow_;
};

// The leading number of a kernel release such as "6.1.0-18-amd64".
std::optional<unsigned> MajorVersionOf(const std::string& release);
