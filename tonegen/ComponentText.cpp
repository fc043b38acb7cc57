/*
 * Writes a stored object as text and reads it back. ReadObjectText passes one LineReader to the
 * header, property and hexadecimal readers, so a block spanning several lines consumes them and
 * the main loop goes on behind it. The lines handed out are views into the reader's single buffer:
 * use or copy each one before asking for the next. Whatever does not fit the format throws
 * EReadError, so a half-read object is never returned.
 */
#include "tonegen/ComponentText.h"

#include <cctype>
#include <istream>
#include <ostream>
#include <string_view>

#include "tonegen/Component.h"

namespace zarn {

namespace {

// Affects only the layout, since the reader joins lines; 32 bytes make 64 digits, well within
// LongestLine.
constexpr std::size_t BytesPerHexLine = 32;
// Far beyond any line the writer makes; a stream without line breaks must not fill memory.
constexpr std::size_t LongestLine = 4096;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool IsIdentifier(std::string_view s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front()))) return false;
  for (char c : s) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class LineReader {
 public:
  explicit LineReader(std::istream& in) : in_(in) {}

  // The next line that is not blank, trimmed; false at the end of the text.
  bool Next(std::string_view& line) {
    // Blank lines are skipped here but still counted by ReadLine, so error messages name the true
    // line.
    while (ReadLine()) {
      line = Trimmed(text_);
      if (!line.empty()) return true;
    }
    // Without this check a failing stream would look like the normal end of the text.
    if (in_.bad()) throw EReadError("component file cannot be read");
    return false;
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw EReadError("component file, line " + std::to_string(number_) + ": " + what);
  }

  // Names no line, because the text has run out.
  [[noreturn]] void FailTruncated(const std::string& what) const {
    throw EReadError("component file is truncated: " + what);
  }

 private:
  // The next line without its break; false at the end of the text.
  bool ReadLine() {
    text_.clear();
    // The true argument keeps the sentry from skipping leading white space, which would swallow
    // line breaks and upset the line count.
    std::istream::sentry ready(in_, true);
    if (!ready) return false;
    ++number_;
    for (int c = in_.get(); c != std::char_traits<char>::eof(); c = in_.get()) {
      if (c == '\n') return true;
      // Checked before the character is added, so a line of exactly 4096 characters still passes.
      if (text_.size() == LongestLine) Fail("longer than " + std::to_string(LongestLine) + " characters");
      text_.push_back(static_cast<char>(c));
    }
    // A last line without a break counts as a line; nothing at all means the end.
    return !text_.empty();
  }

  std::istream& in_;
  std::string text_;
  int number_ = 0;
};

void ReadHeader(LineReader& lines, TStoredObject& object) {
  std::string_view line;
  if (!lines.Next(line)) lines.FailTruncated("it is empty");
  if (!line.starts_with("object ")) lines.Fail("expected \"object Name: Class\"");
  line = Trimmed(line.substr(7));
  const auto colon = line.find(':');
  // "ToneGen1: TToneGen" splits at the colon. Without a colon the whole text is the class and the
  // name stays empty, but a colon with no name before it is refused below.
  const std::string_view name = colon == line.npos ? std::string_view() : Trimmed(line.substr(0, colon));
  const std::string_view className = colon == line.npos ? line : Trimmed(line.substr(colon + 1));
  if ((colon != line.npos && !IsIdentifier(name)) || !IsIdentifier(className)) {
    lines.Fail("expected \"object Name: Class\"");
  }
  object.name = name;
  object.className = className;
}

// Hexadecimal digits up to the closing brace, over as many lines as they take.
std::vector<std::uint8_t> ReadHexBlock(LineReader& lines, std::string_view rest) {
  std::string digits;
  for (;;) {
    const auto brace = rest.find('}');
    // With no brace found, substr takes the whole line. The digits are copied here because Next
    // replaces the text behind rest.
    digits += rest.substr(0, brace);
    if (brace != rest.npos) {
      if (!Trimmed(rest.substr(brace + 1)).empty()) lines.Fail("text after the closing brace");
      break;
    }
    if (!lines.Next(rest)) lines.FailTruncated("binary data without its closing brace");
  }
  std::vector<std::uint8_t> data;
  // Only white space at the outer ends is dropped; a space between digits on one line is refused
  // as not hexadecimal.
  std::string_view hex = Trimmed(digits);
  if (hex.size() % 2 != 0) lines.Fail("binary data with an odd number of hexadecimal digits");
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) lines.Fail("binary data that is not hexadecimal");
    // "4F" becomes 4 * 16 + 15 = 79.
    data.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return data;
}

TStoredProperty ReadProperty(LineReader& lines, std::string_view line) {
  // Splits at the first equals sign, so the value may contain more of them.
  const auto equals = line.find('=');
  if (equals == line.npos) lines.Fail("expected \"Name = value\" or \"end\"");
  TStoredProperty p;
  p.name = Trimmed(line.substr(0, equals));
  const std::string_view value = Trimmed(line.substr(equals + 1));
  // "object" starts a nested object when written back, so it cannot name a property.
  if (!IsIdentifier(p.name) || p.name == "object") lines.Fail("\"" + p.name + "\" is not a property name");
  // Must precede value.front(), which needs at least one character.
  if (value.empty()) lines.Fail("property " + p.name + " has no value");
  if (value.front() == '{') {
    p.binary = true;
    p.data = ReadHexBlock(lines, value.substr(1));
  } else {
    p.value = value;
  }
  return p;
}

}  // namespace

// Writes names and values unchecked. To read back the same, a plain value must be a single
// non-empty line within LongestLine, without outer white space or a leading brace.
void WriteObjectText(std::ostream& out, const TStoredObject& object) {
  out << "object " << (object.name.empty() ? "" : object.name + ": ") << object.className << '\n';
  static const char digits[] = "0123456789ABCDEF";
  for (const TStoredProperty& p : object.properties) {
    if (!p.binary) {
      out << "  " << p.name << " = " << p.value << '\n';
      continue;
    }
    out << "  " << p.name << " = {";
    for (std::size_t i = 0; i < p.data.size(); ++i) {
      // Breaks before bytes 0, 32, 64 and so on. Empty data gives "{}", which reads back as an
      // empty binary property.
      if (i % BytesPerHexLine == 0) out << "\n    ";
      out << digits[p.data[i] >> 4] << digits[p.data[i] & 15];
    }
    out << "}\n";
  }
  out << "end\n";
}

TStoredObject ReadObjectText(std::istream& in) {
  LineReader lines(in);
  TStoredObject object;
  ReadHeader(lines, object);
  std::string_view line;
  for (;;) {
    if (!lines.Next(line)) lines.FailTruncated("no \"end\"");
    // Only the bare word ends the object; "end = 5" is still read as a property.
    if (line == "end") break;
    if (line.starts_with("object ")) lines.Fail("nested objects are not supported");
    object.properties.push_back(ReadProperty(lines, line));
  }
  if (lines.Next(line)) lines.Fail("text after \"end\"");
  return object;
}

}  // namespace zarn
