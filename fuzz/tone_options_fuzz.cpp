// The zarn-tone command line: arguments separated by NUL bytes go to the option parser, and a
// command line it accepts is carried out on a tone generator (settings, then the image).
// File names are sent to a scratch folder, so that no run reads or writes anything else.
#include <set>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "app/zarn_tone/ToneOptions.h"
#include "tonegen/ToneGen.h"

using namespace zarn;

namespace {

const fuzz::ScratchFolder& Scratch() {
  static const fuzz::ScratchFolder folder;
  return folder;
}

// Walks the arguments as the parser does. Any option not known here as a flag or as taking a
// number or a name is taken to take a file, so an option added later cannot reach outside.
std::vector<std::string> Confined(std::vector<std::string> args) {
  static const std::set<std::string> flags{"--help", "-h", "--envelope", "--play", "--loop", "--stereo",
                                           "--absolute-am"};
  static const std::set<std::string> notFiles{
      "--frequency", "--duration", "--waveform", "--quality", "--resolution", "--attack", "--hold",
      "--decay",     "--sustain",  "--release",  "--note",    "--am",         "--am-note", "--volume"};
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (flags.contains(args[i])) continue;
    ++i;
    if (notFiles.contains(args[i - 1])) continue;
    // Joined as text: a path object for each argument cost more than the parse it feeds.
    static const std::string folder = Scratch().Path().string() + '/';
    for (char& c : args[i]) {
      if (c == '/') c = '_';
    }
    args[i].insert(0, folder);
  }
  return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> args = Confined(fuzz::Split(fuzz::Bytes(data, size), '\0'));
  ToneCommand command;
  try {
    command = ParseToneOptions(args);
  } catch (const ToneOptionError&) {
    return 0;
  }
  TToneGen tone(nullptr);
  for (const ToneStep& step : command.steps) {
    if (step(tone)) break;
  }
  // As in tone_loader: a long tone is built short, the same loops over fewer samples.
  if (tone.Duration() > fuzz::kLongestBuiltTone) tone.SetDuration(fuzz::kLongestBuiltTone);
  FUZZ_CHECK(command.envelope ? tone.PrepareADSR() : tone.Prepare());
  Scratch().Empty();
  return 0;
}
