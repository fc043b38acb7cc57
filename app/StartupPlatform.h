// What the start-up sequence needs from the platform.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace zarn {
class Form;
}

class StartupPlatform {
 public:
  virtual ~StartupPlatform() = default;

  // The running executable's real, absolute path.
  virtual std::string ExecutablePath() = 0;
  // The major version of the running kernel, when it can be read.
  virtual std::optional<unsigned> KernelMajorVersion() = 0;

  // Registers a font file's faces for this program; false when it could not.
  virtual bool AddFontResource(const std::string& path) = 0;
  virtual void SetApplicationTitle(const std::string& title) = 0;

  // The main window: hidden, black, fixed size with system menu and minimise
  // (no maximise), its icon set. Its client area starts at 632 x 453.
  virtual std::unique_ptr<zarn::Form> CreateMainForm() = 0;

  // Runs the event loop until the main window is closed or termination is requested.
  virtual void Run() = 0;
};
