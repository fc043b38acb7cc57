#include "app/zarn_tone/ToneMain.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>

#include "framework/ControlCharacters.h"
#include "tonegen/ToneGen.h"

using namespace zarn;

namespace {

// Messages name the user's files and values: a control character in one is shown escaped
// rather than let act on the terminal.
int UsageError(const std::string& message) {
  std::cerr << EscapeControlCharacters("zarn-tone: " + message) << "\nTry \"zarn-tone --help\".\n";
  return 2;
}

// Waits for Enter in pieces of a fixed size, so that a line without end (</dev/zero) costs no
// memory; the end of input ends the wait too. The piece is filled with a byte other than a
// newline first, so a newline found in it was read (fgets stops at the first).
void WaitForEnter() {
  char piece[4096];
  for (;;) {
    std::memset(piece, 'x', sizeof piece);
    if (!std::fgets(piece, sizeof piece, stdin)) return;
    if (std::memchr(piece, '\n', sizeof piece)) return;
  }
}

// Said once, however many sounds could not be played.
void ReportNoSound(const std::string& why) {
  static std::once_flag once;
  std::call_once(once, [&] {
    std::cerr << "zarn-tone: cannot play the tone: sound device \"default\": " << why << '\n';
  });
}

}  // namespace

int RunToneMain(int argc, char** argv, const ToneSoundFactory& makeSound, const TonePlotter& plot) {
  if (argc < 2) {
    std::cerr << ToneUsageText() << "Try \"zarn-tone --help\" for every option.\n";
    return 2;
  }
  ToneCommand command;
  try {
    command = ParseToneOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const ToneOptionError& e) {
    return UsageError(e.what());
  }
  if (command.help) {
    std::cout << ToneHelpText();
    return 0;
  }
  if (!command.HasWork()) return UsageError("nothing to do: give --out, --plot, --play, --loop, --save or --load");
  // Only playing needs the device.
  std::unique_ptr<SoundOutput> output;
  if (command.NeedsSound()) {
    output = makeSound(ReportNoSound);
    InstallSoundOutput(output.get());
  }
  int status = 0;
  {
    TToneGen tone(nullptr);
    tone.SetName("ToneGen1");
    status = RunToneCommand(
        command, tone, std::cerr,
        WaitForEnter, plot);
  }
  InstallSoundOutput(nullptr);
  return status;
}
