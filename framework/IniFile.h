// A read-only settings file of the usual INI form; sections and keys match case-blind.
#pragma once

#include <cstddef>
#include <istream>
#include <map>
#include <string>

#include "framework/Exceptions.h"

namespace zarn {

class IniFileError : public EZarnError {
 public:
  using EZarnError::EZarnError;
};

// No settings file comes near this; a larger one is not read at all.
inline constexpr std::size_t MaxIniFileSize = std::size_t{1} << 20;

class IniFile {
 public:
  // A missing file reads as empty. A file that exists but cannot be read, is larger than
  // MaxIniFileSize, or holds a line that is no section, key, comment or blank, throws IniFileError.
  explicit IniFile(const std::string& path);
  IniFile() = default;  // no file: every value is its default

  // A missing section or key, or a value that is not a decimal integer, gives the default.
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  // The value's bytes as the file holds them (a path, a command).
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  // The value as a text of the program's 8-bit set: a file that starts with a UTF-8 mark is
  // UTF-8, each character Windows-1252 lacks shown as '?'; any other file is that set already.
  std::string ReadText(const std::string& section, const std::string& key, const std::string& defaultValue) const;

 private:
  void Parse(std::istream& in, const std::string& path);
  // Keys are "SECTION\nKEY" in upper case.
  std::map<std::string, std::string> values_;
  bool utf8_ = false;
};

}  // namespace zarn
