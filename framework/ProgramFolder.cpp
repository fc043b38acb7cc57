/*
 * Lists a folder once into sorted names and answers case-blind lookups from that list.
 * LoadProgramFolder replaces the program's own listing and forgets the settings, and the next
 * TheSettingsFile call finds and parses ZARN.INI again. Files created after a listing are not
 * found until it is made anew.
 */
#include "framework/ProgramFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "framework/Utf8Path.h"

namespace zarn {

namespace fs = std::filesystem;

namespace {

ProgramFolder programFolder;
std::optional<IniFile> settingsFile;
std::optional<std::string> settingsError;

}  // namespace

ProgramFolder::ProgramFolder(const std::string& dir) : dir_(dir) {
  std::error_code ec;
  for (fs::directory_iterator it(Utf8Path(dir.empty() ? "." : dir), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names_.push_back(it->path().filename().string());
  }
  std::sort(names_.begin(), names_.end());
}

std::optional<std::string> ProgramFolder::Find(const std::string& name) const {
  // dir_ is joined as it stands, so it must end with a separator or be empty.
  if (std::binary_search(names_.begin(), names_.end(), name)) return dir_ + name;
  // Among several case variants the first in sorted order is taken.
  for (const auto& candidate : names_)
    if (SameTextCaseBlind(candidate, name)) return dir_ + candidate;
  return std::nullopt;
}

std::optional<std::string> FindFileCaseBlind(const std::string& dir, const std::string& name) {
  return ProgramFolder(dir).Find(name);
}

const ProgramFolder& TheProgramFolder() { return programFolder; }
void LoadProgramFolder(const std::string& dir) {
  programFolder = ProgramFolder(dir);
  // This ends the life of the object TheSettingsFile returned, so no reference to it may be kept
  // across a load.
  settingsFile.reset();
  settingsError.reset();
}

const IniFile& TheSettingsFile() {
  if (!settingsFile && !settingsError) {
    try {
      const auto path = programFolder.Find("ZARN.INI");
      settingsFile = path ? IniFile(*path) : IniFile();
    } catch (const IniFileError& e) {
      settingsError = e.what();
    }
  }
  if (settingsError) throw IniFileError(*settingsError);
  return *settingsFile;
}

}  // namespace zarn
