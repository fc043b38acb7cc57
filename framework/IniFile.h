// A read-only settings file of the usual INI form; sections and keys match case-blind.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

class IniFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IniFile {
 public:
  // A missing file reads as empty. A file that exists but cannot be read, or holds
  // a line that is no section, key, comment or blank, throws IniFileError.
  explicit IniFile(const std::string& path);

  // A missing section or key, or a value that is not a decimal integer, gives the default.
  int ReadInteger(const std::string& section, const std::string& key, int defaultValue) const;
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;

 private:
  void Parse(std::istream& in, const std::string& path);
  // Keys are "SECTION\nKEY" in upper case.
  std::map<std::string, std::string> values_;
};
