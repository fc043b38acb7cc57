// The zarn-tone command's answers to command lines that do nothing, and to a missing sound device.
#include <gtest/gtest.h>

#include <string>

#include "tests/fakes/TempFolder.h"
#include "tests/tonegen/ZarnToneRun.h"

namespace {

// Ends the status 2 answers to a wrong command line. The status 1 case below, a folder that does
// not exist, comes without it.
const std::string kTryHelp = "Try \"zarn-tone --help\".\n";

// Makes a shell assignment placed before the command, so the setting reaches that one run and not
// the test process.
std::string Alsa(const std::string& conf) {
  return "ALSA_CONFIG_PATH=" + std::string(POMERAL_SOUND_TEST_DIR) + "/" + conf;
}

TEST(ZarnToneUsage, CommandLinesAnswerWithStatusAndMessage) {
  TempFolder folder;
  struct Case {
    std::string args, env;
    int status;
    std::string err;
  };
  // The cases append the system's reason to this, which tells a missing card from a missing
  // default device.
  const std::string noCard = "zarn-tone: cannot play the tone: sound device \"default\": cannot open the device: ";
  const Case cases[] = {
      {"", "", 2, ""},  // the usage, checked below
      {"--frequency 300 --envelope", "", 2,
       "zarn-tone: nothing to do: give --out, --plot, --play, --loop, --save or --load\n" + kTryHelp},
      {"--duration 0 --play", "", 2, "zarn-tone: --duration: \"0\" is not a number from 10 to 32767\n" + kTryHelp},
      {"--plot " + folder.Dir() + "none/tone.png", "", 1,
       "zarn-tone: --plot: " + folder.Dir() + "none/tone.png: no such folder\n"},
      // Without a sound device the tone is built all the same; that is said once.
      {"--play --loop --duration 10", Alsa("alsa-no-card.conf"), 0, noCard + "No such device\n"},
      {"--play --out " + folder.Dir() + "a.wav", Alsa("alsa-no-default.conf"), 0,
       noCard + "No such file or directory\n"},
      {"--play --duration 10", Alsa("alsa-file.conf"), 0, ""},
  };
  for (const Case& c : cases) {
    const ZarnToneResult r = RunZarnTone(c.args, folder.Dir(), c.env);
    EXPECT_EQ(r.status, c.status) << c.args;
    // Standard output stays empty in every case, because even the usage goes to standard error.
    EXPECT_EQ(r.out, "") << c.args;
    if (c.args.empty()) {
      // rfind with position 0 can match only at the very start, so this is a prefix test.
      EXPECT_EQ(r.err.rfind("Usage: zarn-tone", 0), 0u) << r.err;
      EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.err, c.err) << c.args;
    }
  }
  // The case that wrote a.wav had no device to play on; the file shows that failed playback does
  // not keep the tone from being saved.
  EXPECT_TRUE(std::filesystem::exists(folder.Dir() + "a.wav"));
}

}  // namespace
