// The zarn-tone command's options: settings applied to one tone generator in the order given,
// then the actions (export, play, loop).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zarn {
class TToneGen;
}
struct ToneTrace;

// A command line that cannot be used; the message names the option.
class ToneOptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One setting; gives an error message when it cannot be carried out.
using ToneStep = std::function<std::optional<std::string>(zarn::TToneGen&)>;

struct ToneCommand {
  std::vector<ToneStep> steps;
  bool help = false;
  bool envelope = false;
  std::optional<std::string> outFile;
  std::optional<std::string> plotFile;
  bool settingsFiles = false;  // --load or --save given
  bool play = false;
  bool loop = false;

  bool NeedsSound() const { return play || loop; }
  // Something is made, heard, kept or read; other settings alone change a tone that is
  // thrown away.
  bool HasWork() const { return outFile || plotFile || settingsFiles || play || loop; }
};

// Draws the built tone as a PNG picture into png; gives the reason when it cannot. The command
// writes the picture itself, with the same care as the sound.
using TonePlotter = std::function<std::optional<std::string>(const ToneTrace&, std::vector<std::uint8_t>& png)>;

// Throws ToneOptionError, also for a value outside the range the help gives and for a note
// that the tone generator would reject.
ToneCommand ParseToneOptions(const std::vector<std::string>& args);

// Applies the steps, then exports, plays and loops as asked; waitForEnter returns when the
// looping sound is to stop. Messages go to err. Gives the exit status: 0 on success.
int RunToneCommand(const ToneCommand& command, zarn::TToneGen& tone, std::ostream& err,
                   const std::function<void()>& waitForEnter, const TonePlotter& plot = {});

std::string ToneHelpText();
// The first lines of the help, for a command line that does nothing.
std::string ToneUsageText();
