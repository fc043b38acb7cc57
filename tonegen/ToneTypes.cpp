/*
 * Translates the tone generator's enumerations to their identifiers and back. Each enumeration has
 * one table in which a value's ordinal is its index, and two templates do the lookup in either
 * direction. The public functions only choose the table and the type, so a new enumerator needs
 * its name at the matching place in the table and nothing else here.
 */
#include "tonegen/ToneTypes.h"

#include <array>

namespace zarn {

namespace {

// The order must follow TTGWave: index 3 is "tgSawtooth" because tgSawtooth is 3.
constexpr std::array<std::string_view, 5> waveNames{"tgSine", "tgSquare", "tgTriangle", "tgSawtooth",
                                                     "tgNoise"};
constexpr std::array<std::string_view, 2> resolutionNames{"tg16Bit", "tg8Bit"};
constexpr std::array<std::string_view, 2> qualityNames{"tgHiQ", "tgLoQ"};
constexpr std::array<std::string_view, 8> levelNames{"tgAMLevel1", "tgAMLevel2", "tgAMLevel3",
                                                      "tgAMLevel4", "tgAMLevel5", "tgAMLevel6",
                                                      "tgAMLevel7", "tgAMLevel8"};

template <typename Enum, std::size_t Count>
std::string NameOf(const std::array<std::string_view, Count>& names, Enum value) {
  // The unsigned ordinal needs only an upper bound: a waveform of 7 is past the five names and
  // gives an empty string.
  const auto ordinal = static_cast<std::size_t>(value);
  return ordinal < Count ? std::string(names[ordinal]) : std::string();
}

// Compares exactly, so "tgsine" gives nothing. Enum comes first because it appears only in the
// result and callers must name it.
template <typename Enum, std::size_t Count>
std::optional<Enum> ValueOf(const std::array<std::string_view, Count>& names, std::string_view name) {
  for (std::size_t i = 0; i < Count; ++i) {
    if (names[i] == name) return static_cast<Enum>(i);
  }
  return std::nullopt;
}

}  // namespace

std::string WaveName(TTGWave wave) { return NameOf(waveNames, wave); }
std::optional<TTGWave> WaveFromName(std::string_view name) { return ValueOf<TTGWave>(waveNames, name); }
std::string ResolutionName(TTGResolution resolution) { return NameOf(resolutionNames, resolution); }
std::optional<TTGResolution> ResolutionFromName(std::string_view name) {
  return ValueOf<TTGResolution>(resolutionNames, name);
}
std::string QualityName(TTGQuality quality) { return NameOf(qualityNames, quality); }
std::optional<TTGQuality> QualityFromName(std::string_view name) {
  return ValueOf<TTGQuality>(qualityNames, name);
}
std::string AMLevelName(TTGAMLevel level) { return NameOf(levelNames, level); }
std::optional<TTGAMLevel> AMLevelFromName(std::string_view name) {
  return ValueOf<TTGAMLevel>(levelNames, name);
}

}  // namespace zarn
