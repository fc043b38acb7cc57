/*
 * Defines the globals a program fills in at its start, with two helpers for that stage.
 * SplitProgramPath only returns its result, while DetectPlatform also stores it in IsNTPlatform,
 * which is false until then. The other values are left for the program to set.
 */
#include "framework/ProgramStart.h"
#include "framework/ProgramValues.h"

#include "framework/ShortString.h"

namespace zarn {

std::string ProgramDir;
std::string ProgramName;
std::string SaveExtension;
int ReleaseYear = 0;
bool IsNTPlatform = false;
std::string GameTitle;

namespace {

// Windows ends a folder with either slash, or a drive with its colon (C:LAUNCH.EXE).
#ifdef _WIN32
constexpr char kFolderEnds[] = "\\/:";
#else
constexpr char kFolderEnds[] = "/";
#endif

}  // namespace

ProgramPathParts SplitProgramPath(const std::string& path) {
  ProgramPathParts parts;
  const auto slash = path.find_last_of(kFolderEnds);
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  parts.Dir = path.substr(0, nameStart);
  parts.Name = path.substr(nameStart);
  // Searching the name alone keeps a dot in a folder from counting. On POSIX, /opt/zarn/TB57.EXE
  // gives /opt/zarn/, TB57 and EXE.
  const auto dot = parts.Name.find_last_of('.');
  const std::string ext = dot == std::string::npos ? std::string() : CutTo(parts.Name.substr(dot), 4);
  parts.Name.resize(parts.Name.size() - ext.size());
  parts.Ext = ext.empty() ? ext : ext.substr(1);
  return parts;
}

bool DetectPlatform(std::optional<unsigned> kernelMajorVersion) {
  // Version 4 gives false, 5 gives true.
  IsNTPlatform = !kernelMajorVersion || *kernelMajorVersion > 4;
  return IsNTPlatform;
}

}  // namespace zarn
