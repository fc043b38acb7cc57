#include "framework/Windows1252.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

constexpr char Unknown = '?';

// The lead bytes of multi-byte sequences: their marker bits, the sequence's length
// and the smallest code point it may carry (anything less is an overlong form).
struct LeadByte {
  unsigned char Mask, Marker;
  std::size_t Length;
  char32_t Smallest;
};
constexpr LeadByte LeadBytes[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};

// The code point that starts at text[at], with its length in bytes; nothing for a
// byte that starts no well-formed sequence.
std::optional<std::pair<char32_t, std::size_t>> DecodeAt(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (byte(0) < 0x80) return std::pair{char32_t{byte(0)}, std::size_t{1}};
  const auto lead = std::find_if(std::begin(LeadBytes), std::end(LeadBytes),
                                 [&](const LeadByte& l) { return (byte(0) & l.Mask) == l.Marker; });
  if (lead == std::end(LeadBytes) || at + lead->Length > text.size()) return std::nullopt;
  char32_t cp = byte(0) & ~lead->Mask;
  for (std::size_t i = 1; i < lead->Length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(i) & 0x3F);
  }
  if (cp < lead->Smallest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
  return std::pair{cp, lead->Length};
}

char Encode(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
  const auto& table = Windows1252HighControls;
  const auto found = std::find(table.begin(), table.end(), cp);
  return found == table.end() ? Unknown : static_cast<char>(0x80 + (found - table.begin()));
}

}  // namespace

std::string Windows1252FromUtf8(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const auto decoded = DecodeAt(text, at);
    result += decoded ? Encode(decoded->first) : Unknown;
    at += decoded ? decoded->second : 1;
  }
  return result;
}
