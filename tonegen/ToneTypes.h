// The tone generator's enumerations and their names as they appear in component files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

enum class TTGWave : std::uint8_t { tgSine = 0, tgSquare = 1, tgTriangle = 2, tgSawtooth = 3, tgNoise = 4 };
enum class TTGResolution : std::uint8_t { tg16Bit = 0, tg8Bit = 1 };
enum class TTGQuality : std::uint8_t { tgHiQ = 0, tgLoQ = 1 };
enum class TTGAMLevel : std::uint8_t {
  tgAMLevel1 = 0, tgAMLevel2, tgAMLevel3, tgAMLevel4,
  tgAMLevel5, tgAMLevel6, tgAMLevel7, tgAMLevel8
};

inline constexpr int AMSlotCount = 8;

// Identifiers as written in component files ("tgSine", "tg16Bit", ...).
// Unknown ordinals have no name; an unknown identifier gives nothing.
std::string WaveName(TTGWave wave);
std::optional<TTGWave> WaveFromName(std::string_view name);
std::string ResolutionName(TTGResolution resolution);
std::optional<TTGResolution> ResolutionFromName(std::string_view name);
std::string QualityName(TTGQuality quality);
std::optional<TTGQuality> QualityFromName(std::string_view name);
std::string AMLevelName(TTGAMLevel level);
std::optional<TTGAMLevel> AMLevelFromName(std::string_view name);

}  // namespace zarn
