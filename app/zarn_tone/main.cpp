// zarn-tone: designs the simulations' tones from the command line.
#include <iostream>
#include <memory>
#include <string>

#include "app/zarn_tone/ToneOptions.h"
#include "platform/sound/AlsaSoundOutput.h"
#include "tonegen/ToneGen.h"

int main(int argc, char** argv) {
  ToneCommand command;
  try {
    command = ParseToneOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const ToneOptionError& e) {
    std::cerr << "zarn-tone: " << e.what() << "\nTry \"zarn-tone --help\".\n";
    return 2;
  }
  if (command.help) {
    std::cout << ToneHelpText();
    return 0;
  }
  // Only playing needs the device.
  std::unique_ptr<AlsaSoundOutput> output;
  if (command.NeedsSound()) {
    output = std::make_unique<AlsaSoundOutput>();
    InstallSoundOutput(output.get());
  }
  int status = 0;
  {
    TToneGen tone(nullptr);
    tone.SetName("ToneGen1");
    status = RunToneCommand(command, tone, std::cerr, [] {
      std::string line;
      std::getline(std::cin, line);
    });
  }
  InstallSoundOutput(nullptr);
  return status;
}
