// What the start-up sequence works out before the program's values are set: the split of the
// program's own path and the platform's kind. The framework's own; not installed.
#pragma once

#include <optional>
#include <string>

#include "framework/ProgramValues.h"

namespace zarn {

// Whether the system is of the NT family: then no direct port access is tried.
extern bool IsNTPlatform;

struct ProgramPathParts {
  std::string Dir;   // with its trailing separator
  std::string Name;  // without the extension
  std::string Ext;   // without its dot, at most 3 characters
};
ProgramPathParts SplitProgramPath(const std::string& path);

constexpr bool InRange(int value, int low, int high) { return low <= value && value <= high; }

// A kernel above version 4, or one whose version cannot be read, counts as the
// modern platform (no direct port access is tried then). Sets IsNTPlatform.
bool DetectPlatform(std::optional<unsigned> kernelMajorVersion);

}  // namespace zarn
