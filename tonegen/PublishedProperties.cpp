/*
 * Turns a tone generator's settings into text and back through a table with one entry per
 * property, each joining a getter and a setter to a pair of text converters. Saving goes through
 * an entry's stored function, which yields nothing for a value equal to its default. Loading goes
 * through parse, which converts the text at once, throws EReadError when it does not fit, and
 * hands back an action that sets the value when run. The table is built on first use and shared
 * from then on.
 */
#include "tonegen/PublishedProperties.h"

#include <cctype>
#include <charconv>
#include <cstdint>

#include "tonegen/Component.h"

namespace zarn {

namespace {

using Action = std::function<void(TToneGen&)>;

// Ignores case, so "TRUE" matches "True". The casts to unsigned char matter: tolower is undefined
// for negative values other than EOF.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Never returns, which lets ParseBool and ParseEnum end on it without a return statement.
[[noreturn]] void BadValue(const std::string& kind, const std::string& text) {
  throw EReadError("\"" + text + "\" is not " + kind);
}

// Where the digits start: from_chars takes no plus sign, so one is stepped over, but only
// when no further sign follows it ("+-5" is no number).
const char* AfterPlus(const std::string& text) {
  const bool plus = text.starts_with("+") && !text.starts_with("+-") && !text.starts_with("++");
  return text.data() + (plus ? 1 : 0);
}

std::int16_t ParseInt16(const std::string& text) {
  // Read as an int and then range-checked: "40000" converts but is refused as above 32767.
  // Comparing at with end refuses trailing text, as in "12x"; empty text already fails in
  // from_chars.
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(AfterPlus(text), end, value);
  if (error != std::errc() || at != end || value < INT16_MIN || value > INT16_MAX) {
    BadValue("a 16-bit integer", text);
  }
  return static_cast<std::int16_t>(value);
}

// from_chars ignores the locale, so the decimal sign is a point everywhere: "1.5e3" gives 1500,
// while "1e39" is too large for a float and is refused.
float ParseFloat(const std::string& text) {
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(AfterPlus(text), end, value);
  if (error != std::errc() || at != end) BadValue("a number", text);
  return value;
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f becomes "0.1" and a finite value survives storing and parsing. That text fits easily in 64
// bytes, so the error code needs no test.
std::string FloatText(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool ParseBool(const std::string& text) {
  if (SameText(text, "True")) return true;
  if (SameText(text, "False")) return false;
  BadValue("True or False", text);
}

template <typename Enum>
Enum ParseEnum(const std::string& text, std::string (*nameOf)(Enum), int count) {
  // Tries ordinals 0 to count - 1, so count must cover the last enumerator: a name beyond it is
  // refused here although EnumText would write it.
  for (int i = 0; i < count; ++i) {
    const auto value = static_cast<Enum>(i);
    if (SameText(text, nameOf(value))) return value;
  }
  BadValue("a known identifier", text);
}

// A value without a name (an ordinal stored unchecked) is written as its number, which
// reading then refuses.
template <typename Enum>
std::string EnumText(Enum value, std::string (*nameOf)(Enum)) {
  const std::string name = nameOf(value);
  return name.empty() ? std::to_string(static_cast<int>(value)) : name;
}

template <typename Value>
using Getter = Value (TToneGen::*)() const;
template <typename Value>
using Setter = void (TToneGen::*)(Value);

// A property written only when it differs from its default (no default: always written).
template <typename Value, typename ToText, typename FromText>
TPublishedProperty Property(std::string name, Getter<Value> get, Setter<Value> set,
                            std::optional<Value> byDefault, ToText toText, FromText fromText) {
  TPublishedProperty p;
  p.name = std::move(name);
  // Captures by copy, because both lambdas live on in the table after this call has returned.
  p.stored = [=](const TToneGen& t) -> std::optional<std::string> {
    const Value value = (t.*get)();
    if (byDefault && value == *byDefault) return std::nullopt;
    return toText(value);
  };
  p.parse = [=](const std::string& text) -> Action {
    // Converting here, not inside the action, makes bad text throw before a component is touched.
    const Value value = fromText(text);
    return [=](TToneGen& t) { (t.*set)(value); };
  };
  return p;
}

TPublishedProperty Int16(std::string name, Getter<std::int16_t> get, Setter<std::int16_t> set,
                         std::optional<std::int16_t> byDefault) {
  return Property<std::int16_t>(std::move(name), get, set, byDefault,
                                [](std::int16_t v) { return std::to_string(v); }, ParseInt16);
}

TPublishedProperty Bool(std::string name, Getter<bool> get, Setter<bool> set, bool byDefault) {
  return Property<bool>(std::move(name), get, set, byDefault,
                        [](bool v) { return std::string(v ? "True" : "False"); }, ParseBool);
}

template <typename Enum>
TPublishedProperty Enumeration(std::string name, Getter<Enum> get, Setter<Enum> set,
                               std::optional<Enum> byDefault, std::string (*nameOf)(Enum), int count) {
  return Property<Enum>(
      std::move(name), get, set, byDefault, [=](Enum value) { return EnumText(value, nameOf); },
      [=](const std::string& text) { return ParseEnum(text, nameOf, count); });
}

// A value equal to the default given here is left out when storing, so each default must match
// what a new TToneGen starts with; otherwise the omitted value comes back as a different one.
// Entries with std::nullopt are written whatever they hold.
std::vector<TPublishedProperty> MakeProperties() {
  using T = TToneGen;
  using W = TTGWave;
  return {
      Int16("Frequency", &T::Frequency, &T::SetFrequency, 440),
      Int16("Duration", &T::Duration, &T::SetDuration, 100),
      Enumeration<W>("Waveform", &T::Waveform, &T::SetWaveform, W::tgSine, WaveName, 5),
      Int16("Attack", &T::Attack, &T::SetAttack, 10),
      Int16("Hold", &T::Hold, &T::SetHold, 5),
      Int16("Decay", &T::Decay, &T::SetDecay, 20),
      Int16("Sustain", &T::Sustain, &T::SetSustain, 50),
      Int16("Release", &T::Release, &T::SetRelease, 30),
      Bool("Async", &T::Async, &T::SetAsync, true),
      Bool("Loop", &T::Loop, &T::SetLoop, false),
      Enumeration<TTGResolution>("Resolution", &T::Resolution, &T::SetResolution,
                                 TTGResolution::tg16Bit, ResolutionName, 2),
      Enumeration<TTGQuality>("Quality", &T::Quality, &T::SetQuality, TTGQuality::tgHiQ, QualityName,
                              2),
      Int16("LeftVolume", &T::LeftVolume, &T::SetLeftVolume, 100),
      Int16("RightVolume", &T::RightVolume, &T::SetRightVolume, 100),
      Bool("Stereo", &T::Stereo, &T::SetStereo, false),
      Enumeration<TTGAMLevel>("AMLevel", &T::AMLevel, &T::SetAMLevel, TTGAMLevel::tgAMLevel1,
                              AMLevelName, AMSlotCount),
      Int16("AMAmplitude", &T::AMAmplitude, &T::SetAMAmplitude, std::nullopt),
      Enumeration<W>("AMWaveform", &T::AMWaveform, &T::SetAMWaveform, std::nullopt, WaveName,
                     5),
      Property<float>("AMFrequency", &T::AMFrequency, &T::SetAMFrequency, std::nullopt, FloatText,
                      ParseFloat),
      Bool("AMUseMultiplier", &T::AMUseMultiplier, &T::SetAMUseMultiplier, true),
  };
}

}  // namespace

const std::vector<TPublishedProperty>& ToneGenProperties() {
  // Initialised once, on the first call; the returned reference stays valid until the program
  // exits.
  static const std::vector<TPublishedProperty> properties = MakeProperties();
  return properties;
}

}  // namespace zarn
