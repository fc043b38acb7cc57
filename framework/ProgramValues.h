// Values every program built on the framework sets at its start.
#pragma once

#include <optional>
#include <string>

namespace zarn {

// The program's folder, ending with a separator; it keeps the folder's real spelling,
// since it is shown to users and must name a folder that exists.
extern std::string ProgramDir;
// The program's file name without extension, upper case; also the settings section.
extern std::string ProgramName;
extern std::string SaveExtension;  // capacity 4
extern int ReleaseYear;
extern std::string GameTitle;

}  // namespace zarn
