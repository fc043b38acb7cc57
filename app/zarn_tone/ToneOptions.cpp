/*
 * Turns the command line into a ToneCommand and then carries that command out on a tone generator.
 * Parsing reads and checks a setting's value, then stores the work as a closure in command.steps,
 * so the generator is not touched until the whole line has been accepted. The steps run in the
 * order given, because a note depends on the octave left before it and a save keeps just what was
 * set so far; the image is built after them, then exported, drawn and played. A bad command line
 * throws ToneOptionError, while a failure in running becomes a message on err and exit status 1.
 */
#include "app/zarn_tone/ToneOptions.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <ostream>

#include "app/zarn_tone/ToneTrace.h"
#include "framework/ControlCharacters.h"
#include "framework/FileReplacement.h"
#include "tonegen/Notes.h"
#include "tonegen/ToneGen.h"
#include "tonegen/ToneGenStore.h"

using namespace zarn;

namespace {

using Args = std::vector<std::string>;

// The ranges that the help gives; values outside them are refused, not clamped, so that
// what is built is what was asked for.
struct Range {
  // Both ends belong to the range.
  int low, high;
};
constexpr Range kFrequencyRange{20, 20000};
// The upper end is the largest std::int16_t, the type in which the duration is handed on.
constexpr Range kDurationRange{10, 32767};
constexpr Range kPercentRange{0, 100};
constexpr Range kLevelRange{1, 8};
constexpr Range kPartialFrequencyRange{0, 20000};

// Accepts the text only when the number fills it completely: "10ms" stops at the m and is refused,
// as are an empty text, a leading space and a leading plus sign, which std::from_chars does not
// take. A number too large for the type comes back as an error and gets the same message.
template <typename Number>
Number ParseNumber(const std::string& option, const std::string& text, Range range) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // The range test is a negated "inside" rather than "below or above", because std::from_chars
  // reads "nan" as a float and NaN makes every comparison false; written this way, it is refused.
  if (error != std::errc() || at != end || !(value >= range.low && value <= range.high)) {
    throw ToneOptionError(option + ": \"" + text + "\" is not a number from " + std::to_string(range.low) +
                          " to " + std::to_string(range.high));
  }
  return value;
}

std::int16_t Int16(const std::string& option, const std::string& text, Range range) {
  // The cast loses nothing as long as the range lies within std::int16_t, which holds for the
  // ranges passed in this file; a wider one would wrap silently.
  return static_cast<std::int16_t>(ParseNumber<int>(option, text, range));
}

// For values without a narrower range, such as a partial's amplitude: negative numbers pass, and
// just what does not fit the type is refused.
std::int16_t Int16(const std::string& option, const std::string& text) {
  return Int16(option, text, {INT16_MIN, INT16_MAX});
}

// Splits at every comma and keeps empty fields, so "1,,2" gives three fields and a trailing comma
// adds an empty one. The count is therefore exact, and an empty field is left for the parser of
// that field to refuse.
std::vector<std::string> Fields(const std::string& option, const std::string& text, std::size_t count,
                                const char* form) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    // For the last field comma is npos, and npos - start is still at least the length of the rest,
    // so substr takes everything to the end.
    fields.push_back(text.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (fields.size() != count) throw ToneOptionError(option + " takes " + form + ", not \"" + text + "\"");
  return fields;
}

// The match is exact and case-sensitive: "Sine" is refused.
TTGWave Wave(const std::string& option, const std::string& text) {
  static const std::map<std::string, TTGWave> names{{"sine", TTGWave::tgSine},
                                                    {"square", TTGWave::tgSquare},
                                                    {"triangle", TTGWave::tgTriangle},
                                                    {"sawtooth", TTGWave::tgSawtooth},
                                                    {"noise", TTGWave::tgNoise}};
  const auto it = names.find(text);
  if (it == names.end()) {
    throw ToneOptionError(option + ": \"" + text + "\" is not one of sine, square, triangle, sawtooth, noise");
  }
  return it->second;
}

template <typename Value>
Value Choice(const std::string& option, const std::string& text, const std::map<std::string, Value>& choices,
             const char* list) {
  const auto it = choices.find(text);
  if (it == choices.end()) throw ToneOptionError(option + ": \"" + text + "\" is not one of " + list);
  return it->second;
}

// The command line counts partials from 1 and the enumeration from 0: "1" becomes 0 and "8"
// becomes 7. AMNoteStep also uses the result as an index into Octaves::partials, so the range
// check has to come first.
TTGAMLevel Level(const std::string& option, const std::string& text) {
  return static_cast<TTGAMLevel>(ParseNumber<int>(option, text, kLevelRange) - 1);
}

// Notes start from the octave the notes before them left; the parser follows it, so that a
// note the tone generator would reject is refused with the rest of the command line.
struct Octaves {
  // Has to equal the octave a new generator starts from, or the check in parsing and the later
  // SetNote would read the same name as different notes.
  int main = 4;
  // Each partial keeps its own octave. All eight values are written out because an array
  // initialised with fewer fills the rest with 0, not 4.
  std::array<int, AMSlotCount> partials{4, 4, 4, 4, 4, 4, 4, 4};
};

// Tries the note on a copy of the octave and stores the result once the note is accepted. After
// "O5A" has left octave 5, a following "A" is checked at octave 5, not 4.
void CheckNote(const std::string& option, const std::string& name, int& octave) {
  int o = octave;
  if (NoteToFrequency(name, o) == 0) {
    throw ToneOptionError(option + ": \"" + name + "\" is not a note from 20 to 20000 Hz");
  }
  octave = o;
}

// A step that cannot fail.
template <typename Action>
ToneStep Always(Action action) {
  // The action is held by value, since the step runs after the functions that parsed its values
  // have returned.
  return [action](TToneGen& t) -> std::optional<std::string> {
    action(t);
    return std::nullopt;
  };
}

// Serves the five envelope options with one table of member function pointers. The option must be
// one of the table's keys, otherwise at() throws std::out_of_range; ValueStep compares the names
// before it calls this.
ToneStep PercentStep(const std::string& option, const std::string& value) {
  const std::int16_t pct = Int16(option, value, kPercentRange);
  static const std::map<std::string, void (TToneGen::*)(std::int16_t)> setters{
      {"--attack", &TToneGen::SetAttack}, {"--hold", &TToneGen::SetHold}, {"--decay", &TToneGen::SetDecay},
      {"--sustain", &TToneGen::SetSustain}, {"--release", &TToneGen::SetRelease}};
  const auto set = setters.at(option);
  return Always([=](TToneGen& t) { (t.*set)(pct); });
}

// Checks the name now, moving the parser's octave on, and sets the note later from the text, so
// that the generator goes through the same octave changes in the same order.
ToneStep NoteStep(const std::string& name, Octaves& octaves) {
  CheckNote("--note", name, octaves.main);
  return [name](TToneGen& t) -> std::optional<std::string> {
    // Tested again here because SetNote works from the generator's own octave, which the parser
    // merely follows.
    if (t.SetNote(name) == 0) return "--note: \"" + name + "\" is not a note from 20 to 20000 Hz";
    return std::nullopt;
  };
}

// "2,50,1.5,square" sets the partial with index 1 to amplitude 50, frequency 1.5 and a square
// wave. The frequency is a float because it can be a multiple of the main one; the same range is
// applied whether or not --absolute-am is given.
ToneStep AMStep(const std::string& option, const std::string& value) {
  const auto f = Fields(option, value, 4, "LEVEL,AMPLITUDE,FREQUENCY,WAVEFORM");
  const TTGAMLevel level = Level(option, f[0]);
  const std::int16_t amplitude = Int16(option, f[1]);
  const float frequency = ParseNumber<float>(option, f[2], kPartialFrequencyRange);
  const TTGWave wave = Wave(option, f[3]);
  return Always([=](TToneGen& t) { t.SetAMParameter(level, amplitude, frequency, wave); });
}

ToneStep AMNoteStep(const std::string& option, const std::string& value, Octaves& octaves) {
  const auto f = Fields(option, value, 2, "LEVEL,NAME");
  const TTGAMLevel level = Level(option, f[0]);
  const std::string name = f[1];
  // Moves just this partial's octave: "2,O5A" changes partials[1] and leaves the main note and the
  // other partials where they were.
  CheckNote(option, name, octaves.partials[static_cast<std::size_t>(level)]);
  return [=](TToneGen& t) -> std::optional<std::string> {
    if (t.SetAMNote(level, name) == 0) return option + ": \"" + name + "\" is not a note from 20 to 20000 Hz";
    return std::nullopt;
  };
}

ToneStep VolumeStep(const std::string& option, const std::string& value) {
  const auto f = Fields(option, value, 2, "LEFT,RIGHT");
  const std::int16_t left = Int16(option, f[0], kPercentRange);
  const std::int16_t right = Int16(option, f[1], kPercentRange);
  return Always([=](TToneGen& t) {
    t.SetLeftVolume(left);
    t.SetRightVolume(right);
  });
}

// The file is opened when the step runs, not in parsing, so the settings before it have already
// been applied when it turns out to be unreadable. Just EReadError becomes a message; another
// exception passes through to the caller.
ToneStep LoadStep(const std::string& file) {
  return [file](TToneGen& t) -> std::optional<std::string> {
    try {
      LoadToneGenFile(t, file);
    } catch (const EReadError& e) {
      return "--load: " + file + ": " + e.what();
    }
    return std::nullopt;
  };
}

// Writes the settings as they stand at this point: with --frequency 500 --save FILE --frequency
// 600 the file holds 500 while the tone is built with 600. The file stays if a later step fails.
ToneStep SaveStep(const std::string& file) {
  return [file](TToneGen& t) -> std::optional<std::string> {
    std::string why;
    if (!SaveToneGenFile(t, file, &why)) return "--save: " + file + ": " + why;
    return std::nullopt;
  };
}

// A setting that takes a value; nothing when the option is not one of them.
std::optional<ToneStep> ValueStep(const std::string& option, const std::string& value, Octaves& octaves) {
  if (option == "--frequency") {
    const std::int16_t hz = Int16(option, value, kFrequencyRange);
    return Always([=](TToneGen& t) { t.SetFrequency(hz); });
  }
  if (option == "--duration") {
    const std::int16_t ms = Int16(option, value, kDurationRange);
    return Always([=](TToneGen& t) { t.SetDuration(ms); });
  }
  if (option == "--waveform") {
    const TTGWave wave = Wave(option, value);
    return Always([=](TToneGen& t) { t.SetWaveform(wave); });
  }
  if (option == "--quality") {
    // The template argument is spelled out because a braced list gives the compiler nothing to
    // deduce Value from.
    const auto q = Choice<TTGQuality>(option, value, {{"hi", TTGQuality::tgHiQ}, {"lo", TTGQuality::tgLoQ}}, "hi, lo");
    return Always([=](TToneGen& t) { t.SetQuality(q); });
  }
  if (option == "--resolution") {
    const auto r = Choice<TTGResolution>(
        option, value, {{"16", TTGResolution::tg16Bit}, {"8", TTGResolution::tg8Bit}}, "16, 8");
    return Always([=](TToneGen& t) { t.SetResolution(r); });
  }
  if (option == "--attack" || option == "--hold" || option == "--decay" || option == "--sustain" ||
      option == "--release") {
    return PercentStep(option, value);
  }
  if (option == "--note") return NoteStep(value, octaves);
  if (option == "--am") return AMStep(option, value);
  if (option == "--am-note") return AMNoteStep(option, value, octaves);
  if (option == "--volume") return VolumeStep(option, value);
  if (option == "--load") return LoadStep(value);
  if (option == "--save") return SaveStep(value);
  return std::nullopt;
}

// Has to name the options that ValueStep handles, plus --out and --plot, which ParseToneOptions
// keeps for itself. An option listed here without a branch there would make the parser dereference
// an empty optional.
bool TakesValue(const std::string& option) {
  static const char* const options[] = {"--frequency", "--duration", "--waveform", "--quality", "--resolution",
                                        "--attack", "--hold", "--decay", "--sustain", "--release",
                                        "--note", "--am", "--am-note", "--volume", "--load", "--save", "--out",
                                        "--plot"};
  for (const char* o : options) {
    if (option == o) return true;
  }
  return false;
}

bool IsFileOption(const std::string& option) {
  return option == "--out" || option == "--plot" || option == "--save" || option == "--load";
}

// Options without a value; false when the option is not one of them.
bool Flag(const std::string& option, ToneCommand& command) {
  // The assignment's own value, true, is what is returned. These flags count wherever they stand
  // on the line.
  if (option == "--help" || option == "-h") return command.help = true;
  if (option == "--envelope") return command.envelope = true;
  if (option == "--play") return command.play = true;
  if (option == "--loop") return command.loop = true;
  if (option == "--stereo") {
    // Unlike the flags above, this is a setting and goes among the steps, so its place relative to
    // --save and --load matters.
    command.steps.push_back(Always([](TToneGen& t) { t.SetStereo(true); }));
    return true;
  }
  if (option == "--absolute-am") {
    command.steps.push_back(Always([](TToneGen& t) { t.SetAMUseMultiplier(false); }));
    return true;
  }
  return false;
}

// Draws the built tone and writes the picture as the sound is written (FileReplacement.h).
std::optional<std::string> WritePicture(const TToneGen& tone, const std::string& file, const TonePlotter& plot) {
  if (!plot) return "this build cannot draw";
  std::vector<std::uint8_t> png;
  // A failed drawing returns before the file is touched, so a picture already there is kept.
  if (auto why = plot(TraceOf(tone), png)) return why;
  std::string why;
  if (!WriteFileReplacing(file, png.data(), png.size(), &why)) return why;
  return std::nullopt;
}

}  // namespace

// Stops at the first argument it cannot use, by throwing. --help does not end the parse, so a bad
// option after it is still refused. Of several --out or --plot options the last one counts, while
// a repeated --save or --load adds a step each time.
ToneCommand ParseToneOptions(const Args& args) {
  ToneCommand command;
  Octaves octaves;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& option = args[i];
    if (Flag(option, command)) continue;
    if (!TakesValue(option)) throw ToneOptionError("unknown option \"" + option + "\"");
    if (i + 1 == args.size()) throw ToneOptionError(option + " needs a value");
    // Whatever follows is the value, even when it looks like an option: "--out --play" names a
    // file "--play" and does not play.
    const std::string& value = args[++i];
    if (IsFileOption(option) && value.empty()) throw ToneOptionError(option + " needs a file name, not \"\"");
    if (option == "--out") {
      command.outFile = value;
    } else if (option == "--plot") {
      command.plotFile = value;
    } else {
      command.settingsFiles = command.settingsFiles || option == "--save" || option == "--load";
      // The optional holds a step here: TakesValue has accepted the name, and the two options
      // without a step are dealt with above.
      command.steps.push_back(*ValueStep(option, value, octaves));
    }
  }
  return command;
}

// The first failure ends the command with status 1, and what was saved or exported before it
// stays. The order is fixed by this function, not by the order of the actions on the command line.
int RunToneCommand(const ToneCommand& command, TToneGen& tone, std::ostream& err,
                   const std::function<void()>& waitForEnter, const TonePlotter& plot) {
  for (const ToneStep& step : command.steps) {
    if (auto error = step(tone)) {
      err << EscapeControlCharacters("zarn-tone: " + *error) << '\n';
      return 1;
    }
  }
  const auto build = [&] { return command.envelope ? tone.PrepareADSR() : tone.Prepare(); };
  const auto play = [&] { command.envelope ? tone.PlayADSR() : tone.Play(); };
  if (command.outFile) {
    // Stands for a failed build, after which ExportFile is not called and cannot give a reason of
    // its own.
    std::string why = "there is not enough memory for the tone";
    if (!build() || !tone.ExportFile(*command.outFile, &why)) {
      err << EscapeControlCharacters("zarn-tone: --out: " + *command.outFile + ": " + why) << '\n';
      return 1;
    }
  }
  if (command.plotFile) {
    // With --out the image has already been built above and is used again; it is built here just
    // when there was no export.
    if (!command.outFile && !build()) {
      err << "zarn-tone: cannot build the tone: out of memory\n";
      return 1;
    }
    if (const auto why = WritePicture(tone, *command.plotFile, plot)) {
      err << EscapeControlCharacters("zarn-tone: --plot: " + *command.plotFile + ": " + *why) << '\n';
      return 1;
    }
  }
  if (command.play) {
    // Not asynchronous, so that play() returns when the tone has ended and a --loop given as well
    // starts after it.
    tone.SetAsync(false);
    tone.SetLoop(false);
    play();
  }
  if (command.loop) {
    tone.SetLoop(true);
    play();
    waitForEnter();
    // A looping tone has no end of its own, so it is stopped once waitForEnter returns.
    tone.Stop();
  }
  return 0;
}

// The first three lines repeat the opening of ToneHelpText word for word; change both together.
std::string ToneUsageText() {
  return R"(Usage: zarn-tone [SETTING]... ACTION...
Designs a tone with the simulations' tone generator: exports it as a WAV file, draws it,
plays it, and saves or loads the generator's settings.
Actions: --out FILE, --plot FILE, --play, --loop, --save FILE.
)";
}

// The ranges are typed in by hand and have to agree with the constants that the parser enforces,
// such as kFrequencyRange.
std::string ToneHelpText() {
  return R"(Usage: zarn-tone [SETTING]... ACTION...
Designs a tone with the simulations' tone generator: exports it as a WAV file, draws it,
plays it, and saves or loads the generator's settings.

Settings, applied in the order given:
  --frequency HZ          main frequency, 20 to 20000 (default 440)
  --duration MS           length in milliseconds, 10 to 32767 (default 100)
  --waveform WAVE         sine, square, triangle, sawtooth or noise (default sine)
  --quality hi|lo         96000 or 44100 samples per second (default hi)
  --resolution 16|8       bits per sample (default 16)
  --stereo                two channels carrying the same sound
  --attack PCT            envelope: the attack's share of the duration, 0 to 100 (default 10)
  --hold PCT              the hold's share of the duration, 0 to 100 (default 5)
  --decay PCT             the decay's share of the duration, 0 to 100 (default 20)
  --sustain PCT           the sustain's level in percent of full level, 0 to 100 (default 50)
  --release PCT           the release's share of the duration, 0 to 100 (default 30);
                            shares that add up to more than 100 are scaled down
  --note NAME             main frequency by note name, 20 to 20000 Hz: A to G, then + or #
                            (sharp) or - (flat); O and a digit before it sets the octave,
                            each < or > lowers or raises it; N and a number 0 to 121 gives
                            the note by its number. Octaves change at A; A of octave 4 is
                            440 Hz. Each note starts from the octave the last one left
  --am LEVEL,AMPLITUDE,FREQUENCY,WAVEFORM
                          sets partial LEVEL (1 to 8): its share in percent, its
                            frequency, 0 to 20000 (a multiple of the main frequency, or
                            Hz with --absolute-am) and its waveform
  --am-note LEVEL,NAME    sets partial LEVEL's (1 to 8) frequency by note name, 20 to
                            20000 Hz
  --absolute-am           partial frequencies are in Hz, not multiples
  --volume LEFT,RIGHT     output volume of each channel in percent, 0 to 100
  --load FILE             reads settings saved with --save
  --save FILE             saves the settings so far, as a component file
A number outside the range given here is refused.

Actions, after all settings:
  --envelope              shapes the tone with the envelope in what follows
  --out FILE              builds the tone and writes it to FILE as a WAV file
  --plot FILE             builds the tone and draws it into FILE as a PNG picture: the
                            samples over time and the envelope's phases, and for a tone
                            of more than 10 periods its first 4 periods drawn large
  --play                  plays the tone and returns when it has ended
  --loop                  plays the tone over and over until Enter is pressed or input ends
  --help                  shows this text
Without a working sound device --play and --loop say so and play nothing.

Exit status: 0 on success (also when no sound device played the tone), 1 when loading,
saving, writing or drawing fails, 2 for a command line that cannot be used.
)";
}
