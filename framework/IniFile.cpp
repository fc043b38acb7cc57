#include "framework/IniFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "framework/TextCase.h"

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::string Slot(const std::string& section, const std::string& key) {
  return UpperCase(section) + '\n' + UpperCase(key);
}

}  // namespace

IniFile::IniFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path, std::ios::binary);
  if (!in || std::filesystem::is_directory(path, ec))
    throw IniFileError(path + ": cannot be read: " + std::strerror(errno ? errno : EISDIR));
  Parse(in, path);
}

void IniFile::Parse(std::istream& in, const std::string& path) {
  std::string line, section;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.find('\0') != std::string::npos)
      throw IniFileError(path + ": line " + std::to_string(number) + " is not text");
    const std::string text = Trim(line);
    if (text.empty() || text[0] == ';' || text[0] == '#') continue;
    if (text[0] == '[' && text.back() == ']') {
      section = Trim(text.substr(1, text.size() - 2));
      continue;
    }
    const auto eq = text.find('=');
    if (eq == std::string::npos || text[0] == '[')
      throw IniFileError(path + ": line " + std::to_string(number) + " is not understood");
    values_.try_emplace(Slot(section, Trim(text.substr(0, eq))), Trim(text.substr(eq + 1)));
  }
  if (in.bad()) throw IniFileError(path + ": read error");
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  const auto it = values_.find(Slot(section, key));
  return it == values_.end() ? defaultValue : it->second;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const {
  const std::string text = ReadString(section, key, "");
  int value = 0;
  const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return defaultValue;
  return value;
}
