// The program's folder, listed once. On a case-sensitive file system the names the
// program builds (ZARN.TTF, ZARN.INI, TB57.EXE) are matched case-blind to the files there.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/IniFile.h"
#include "framework/TextCase.h"

namespace zarn {

class ProgramFolder {
 public:
  ProgramFolder() = default;
  // Lists the regular files of the folder; a folder that cannot be listed holds none.
  explicit ProgramFolder(const std::string& dir);

  // The full path of the file whose name matches case-blind (an exact match wins).
  std::optional<std::string> Find(const std::string& name) const;
  bool Contains(const std::string& name) const { return Find(name).has_value(); }

 private:
  std::string dir_;
  std::vector<std::string> names_;  // sorted
};

// The same case-blind match, for one name in any folder.
std::optional<std::string> FindFileCaseBlind(const std::string& dir, const std::string& name);

// The program folder as listed at start.
const ProgramFolder& TheProgramFolder();
void LoadProgramFolder(const std::string& dir);

// The folder's ZARN.INI, read at its first use and kept until the folder is loaded again, so
// that every setting comes from one reading. A file that could not be read throws its
// IniFileError at every use.
const IniFile& TheSettingsFile();

}  // namespace zarn
