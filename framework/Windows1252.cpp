/*
 * Converts text between Windows-1252 and UTF-8 one character at a time, with Unicode code points
 * in between. One strict decoder serves the check and both conversions from UTF-8, which differ in
 * what they do on failure: one gives up, the other substitutes.
 */
#include "framework/Windows1252.h"

namespace zarn {

namespace {

// Writes at most three bytes, so c must not exceed 0xFFFF; 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next character of UTF-8 text; none when the bytes there are not well-formed.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
  // A sequence cut off by the end of the text fails here, before its missing bytes are read.
  if (extra < 0 || at + extra >= text.size()) return std::nullopt;
  char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, surrogates and values past Unicode's end: C0 80 decodes to 0, below
  // the two-byte minimum of 0x80.
  if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  // Moves only on success, so after a failure the caller still stands at the bad byte.
  at += extra + 1;
  return c;
}

}  // namespace

std::string Windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) AppendUtf8(out, Windows1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

bool IsUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size())
    if (!NextUtf8(text, at)) return false;
  return true;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view text, std::size_t* badAt) {
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto c = NextUtf8(text, at);
    const auto b = c ? UnicodeToWindows1252(*c) : std::nullopt;
    if (!b) {
      // Counts converted characters, not input bytes: after one two-byte character the position is
      // 1.
      if (badAt) *badAt = out.size();
      return std::nullopt;
    }
    out += static_cast<char>(*b);
  }
  return out;
}

std::string Windows1252FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto c = NextUtf8(text, at);
    const auto b = c ? UnicodeToWindows1252(*c) : std::nullopt;
    // A well-formed character without a Windows-1252 equivalent gives a single '?', however many
    // bytes it took.
    out += b ? static_cast<char>(*b) : '?';
    if (!c) ++at;  // a byte that starts no character stands for one unknown character
  }
  return out;
}

}  // namespace zarn
