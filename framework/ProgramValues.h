// Values every program built on the framework sets at its start.
#pragma once

#include <optional>
#include <string>

// The program's folder, ending with a separator; it keeps the folder's real spelling,
// since it is shown to users and must name a folder that exists.
extern std::string ProgramDir;
// The program's file name without extension, upper case; also the settings section.
extern std::string ProgramName;
extern std::string SaveExtension;  // capacity 4
extern int ReleaseYear;
extern bool IsNTPlatform;
extern std::string GameTitle;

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
