#include "tonegen/Notes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "tonegen/ToneGen.h"

namespace zarn {

namespace {

constexpr int HighestNote = 121;
constexpr int NoteA4 = 48;

// Without leading and trailing blanks (control characters count as blanks), upper-cased.
std::string Normalised(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  std::string s = text.substr(first, last - first);
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The integer conversion of the run-time library: leading spaces, a sign, then decimal digits,
// or hexadecimal ones after "$", "X" or "0X". Anything else gives the default.
int IntegerOr(std::string_view s, int fallback) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.starts_with("$") || s.starts_with("X")) {
    base = 16;
    s.remove_prefix(1);
  } else if (s.starts_with("0X")) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return fallback;
  std::int64_t value = 0;
  for (char c : s) {
    const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (base == 16 && c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                              : -1;
    if (digit < 0 || digit >= base) return fallback;
    value = value * base + digit;
    if (value > 0xFFFFFFFFLL) return fallback;
  }
  if (base == 10 && value > (negative ? 0x80000000LL : 0x7FFFFFFFLL)) return fallback;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(negative ? -value : value));
}

// Semitones above A within an octave that runs from A up to G sharp.
std::optional<int> LetterOffset(char letter) {
  switch (letter) {
    case 'A': return 0;
    case 'B': return 2;
    case 'C': return 3;
    case 'D': return 5;
    case 'E': return 7;
    case 'F': return 8;
    case 'G': return 10;
    default: return std::nullopt;
  }
}

// A letter with an optional accidental; nothing may follow. Changes o for an A flat.
std::optional<int> LetterNote(std::string_view s, int& o) {
  if (s.empty()) return std::nullopt;
  std::optional<int> offset = LetterOffset(s.front());
  if (!offset) return std::nullopt;
  s.remove_prefix(1);
  if (s.starts_with("+") || s.starts_with("#")) {
    if (*offset == 2 || *offset == 7) return std::nullopt;
    ++*offset;
    s.remove_prefix(1);
  } else if (s.starts_with("-")) {
    if (*offset == 3 || *offset == 8) return std::nullopt;
    if (--*offset < 0) {
      *offset = 11;
      if (--o < 0) return std::nullopt;
    }
    s.remove_prefix(1);
  }
  if (!s.empty()) return std::nullopt;
  return 12 * o + *offset;
}

// The note's number, 0 to 121; o is the octave it was read in.
std::optional<int> NoteNumber(std::string_view s, int& o) {
  if (s.starts_with("N")) {
    int number = IntegerOr(s.substr(1), -1);
    if (number > HighestNote) number = -1;
    if (number < 0) return std::nullopt;
    return number;
  }
  if (s.starts_with("O")) {
    const int digit = IntegerOr(s.substr(1, 1), -1);
    if (s.size() < 2 || digit < 0 || digit > 9) return std::nullopt;
    o = digit;
    return LetterNote(s.substr(2), o);
  }
  while (s.starts_with("<") || s.starts_with(">")) {
    o = s.front() == '<' ? std::max(o - 1, 0) : std::min(o + 1, 9);
    s.remove_prefix(1);
  }
  return LetterNote(s, o);
}

}  // namespace

int NoteToFrequency(const std::string& note, int& octave) {
  int o = octave;
  const std::optional<int> number = NoteNumber(Normalised(note), o);
  if (!number || *number < 0) return 0;
  octave = o;
  const double exact = 440 * std::pow(2.0, static_cast<double>(*number - NoteA4) / 12);
  const int hz = static_cast<int>(exact + 0.5);
  return hz >= 20 && hz <= 20000 ? hz : 0;
}

int TToneGen::SetNote(const std::string& note) {
  int o = FOctave;
  const int hz = NoteToFrequency(note, o);
  if (hz <= 0) return 0;
  SetFrequency(static_cast<std::int16_t>(hz));
  FOctave = o;
  FToneStale = true;
  return hz;
}

float TToneGen::SetAMNote(TTGAMLevel level, const std::string& note) {
  if (!ValidLevel(level)) return 0;
  int o = FAMOctaves[Index(level)];
  const int hz = NoteToFrequency(note, o);
  if (hz <= 0) return 0;
  float x = static_cast<float>(hz);
  // With the multiplier the slot keeps its interval when the main frequency changes later.
  if (FUseMultiplier) x = static_cast<float>(static_cast<double>(x) / FFreqHz);
  FSlots.frequencies[Index(level)] = x;
  FAMOctaves[Index(level)] = o;
  FToneStale = true;
  return x;
}

}  // namespace zarn
