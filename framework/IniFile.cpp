/*
 * Loads a settings file whole into a map and answers lookups from it. The constructor checks the
 * file, reads it within the size limit and hands the text to Parse, which notes a byte-order mark
 * and stores one entry per key. The Read methods build the same upper-case slot from section and
 * key, and fall back to the caller's default.
 */
#include "framework/IniFile.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "framework/TextCase.h"
#include "framework/Utf8Path.h"
#include "framework/Windows1252.h"

namespace zarn {

namespace {

std::string Trim(const std::string& s) {
  // The carriage return is trimmed because the file is opened in binary mode, where CRLF line ends
  // keep it.
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// A line break cannot occur in a parsed section or key, so AB with C and A with BC stay apart.
std::string Slot(const std::string& section, const std::string& key) {
  return UpperCase(section) + '\n' + UpperCase(key);
}

// Editors on other systems start UTF-8 files with a byte-order mark.
bool SkipByteOrderMark(std::istream& in) {
  char mark[3] = {};
  if (in.read(mark, 3) && std::string_view(mark, 3) == "\xEF\xBB\xBF") return true;
  // A file shorter than three bytes leaves the stream failed, and seekg would do nothing until
  // that is cleared.
  in.clear();
  in.seekg(0);
  return false;
}

// The whole file, read once, and no more of it than a settings file can hold.
std::string ReadBounded(std::istream& in, const std::string& path) {
  // In pieces, up to one byte past the limit: a small file costs no more than its size.
  std::string text;
  char piece[4096];
  // The last, short piece makes read fail, so the loop goes by gcount and not by the stream's
  // state.
  while (text.size() <= MaxIniFileSize && in.read(piece, sizeof piece).gcount() > 0)
    text.append(piece, static_cast<std::size_t>(in.gcount()));
  if (in.bad()) throw IniFileError(path + ": read error");
  if (text.size() > MaxIniFileSize)
    throw IniFileError(path + ": larger than " + std::to_string(MaxIniFileSize / 1024) + " KiB, not a settings file");
  return text;
}

// The section named by a header line such as "[LAUNCH]" or "[LAUNCH] ; a note".
std::optional<std::string> SectionHeader(const std::string& text) {
  if (text[0] != '[') return std::nullopt;
  const auto close = text.find(']');
  if (close == std::string::npos) return std::nullopt;
  const std::string after = Trim(text.substr(close + 1));
  if (!after.empty() && after[0] != ';' && after[0] != '#') return std::nullopt;
  return Trim(text.substr(1, close - 1));
}

}  // namespace

IniFile::IniFile(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path file = Utf8Path(path);
  if (!std::filesystem::exists(file, ec)) return;
  std::ifstream in(file, std::ios::binary);
  if (!in || std::filesystem::is_directory(file, ec))
    throw IniFileError(path + ": cannot be read: " + std::strerror(errno ? errno : EISDIR));
  std::istringstream text(ReadBounded(in, path));
  Parse(text, path);
}

void IniFile::Parse(std::istream& in, const std::string& path) {
  utf8_ = SkipByteOrderMark(in);
  std::string line, section;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.find('\0') != std::string::npos)
      throw IniFileError(path + ": line " + std::to_string(number) + " is not text");
    const std::string text = Trim(line);
    if (text.empty() || text[0] == ';' || text[0] == '#') continue;
    if (const auto header = SectionHeader(text)) {
      section = *header;
      continue;
    }
    const auto eq = text.find('=');
    // A bracket line that SectionHeader turned down, such as [A] x=1, is refused here instead of
    // becoming a key named [A] x.
    if (eq == std::string::npos || text[0] == '[')
      throw IniFileError(path + ": line " + std::to_string(number) + " is not understood");
    // The first of two equal keys wins, as try_emplace leaves an existing entry alone. The split
    // is at the first equals sign, so CMD=a=b stores a=b.
    values_.try_emplace(Slot(section, Trim(text.substr(0, eq))), Trim(text.substr(eq + 1)));
  }
  if (in.bad()) throw IniFileError(path + ": read error");
}

std::string IniFile::ReadString(const std::string& section, const std::string& key,
                                const std::string& defaultValue) const {
  const auto it = values_.find(Slot(section, key));
  return it == values_.end() ? defaultValue : it->second;
}

std::string IniFile::ReadText(const std::string& section, const std::string& key,
                              const std::string& defaultValue) const {
  const auto it = values_.find(Slot(section, key));
  if (it == values_.end()) return defaultValue;
  return utf8_ ? Windows1252FromUtf8(it->second) : it->second;
}

int IniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue) const {
  const std::string text = ReadString(section, key, "");
  int value = 0;
  // One sign at most: a plus is skipped only when a digit follows it.
  const bool plus = text.size() > 1 && text[0] == '+' && std::isdigit(static_cast<unsigned char>(text[1]));
  // from_chars takes a minus but no plus: +5 is read from the 5, while +-5 keeps its plus and
  // gives the default.
  const char* begin = text.data() + (plus ? 1 : 0);
  const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), value);
  // Trailing text (12x) and a number too large for int give the default too.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return defaultValue;
  return value;
}

}  // namespace zarn
