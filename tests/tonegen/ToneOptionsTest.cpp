#include <sstream>

#include "app/zarn_tone/ToneOptions.h"
#include "tests/tonegen/ToneGenFixture.h"

namespace {

using K = FakeSoundOutput::Kind;

class ToneOptionsTest : public ToneGenTest {
 protected:
  int Run(const std::vector<std::string>& args) {
    err.str("");
    return RunToneCommand(ParseToneOptions(args), Tone(), err, [this] { ++enterWaits; });
  }
  std::ostringstream err;
  int enterWaits = 0;
};

TEST_F(ToneOptionsTest, BadCommandLinesAreRefusedWithTheirReason) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--frequncy", "440"}, "unknown option \"--frequncy\""},
      {{"440"}, "unknown option \"440\""},
      {{"--frequency"}, "--frequency needs a value"},
      {{"--frequency", "4x"}, "--frequency: \"4x\" is not a number from -32768 to 32767"},
      {{"--duration", "40000"}, "--duration: \"40000\" is not a number from -32768 to 32767"},
      {{"--waveform", "Sine"}, "--waveform: \"Sine\" is not one of sine, square, triangle, sawtooth, noise"},
      {{"--quality", "mid"}, "--quality: \"mid\" is not one of hi, lo"},
      {{"--resolution", "24"}, "--resolution: \"24\" is not one of 16, 8"},
      {{"--am", "9,10,2,sine"}, "--am: \"9\" is not a number from 1 to 8"},
      {{"--am", "1,10,2"}, "--am takes LEVEL,AMPLITUDE,FREQUENCY,WAVEFORM, not \"1,10,2\""},
      {{"--am", "1,10,two,sine"}, "--am: \"two\" is not a number"},
      {{"--am-note", "0,A"}, "--am-note: \"0\" is not a number from 1 to 8"},
      {{"--volume", "50"}, "--volume takes LEFT,RIGHT, not \"50\""},
      {{"--release", "-"}, "--release: \"-\" is not a number from -32768 to 32767"},
  };
  for (const auto& [args, message] : cases) {
    try {
      ParseToneOptions(args);
      ADD_FAILURE() << args[0];
    } catch (const ToneOptionError& e) {
      EXPECT_EQ(e.what(), message);
    }
  }
}

TEST_F(ToneOptionsTest, SettingsApplyInTheOrderGiven) {
  EXPECT_EQ(Run({"--frequency", "300", "--note", "A"}), 0);
  EXPECT_EQ(Tone().Frequency(), 440);
  EXPECT_EQ(Run({"--note", "A", "--frequency", "300", "--duration", "5", "--waveform", "noise", "--quality",
                 "lo", "--resolution", "8", "--stereo", "--attack", "1", "--hold", "2", "--decay", "3",
                 "--sustain", "4", "--release", "150", "--volume", "30,70", "--absolute-am"}),
            0);
  TToneGen& t = Tone();
  EXPECT_EQ(t.Frequency(), 300);
  EXPECT_EQ(t.Duration(), 10);
  EXPECT_EQ(t.Waveform(), TTGWave::tgNoise);
  EXPECT_EQ(t.Quality(), TTGQuality::tgLoQ);
  EXPECT_EQ(t.Resolution(), TTGResolution::tg8Bit);
  EXPECT_TRUE(t.Stereo());
  EXPECT_EQ(t.Attack() * 1000 + t.Hold() * 100 + t.Decay() * 10 + t.Sustain(), 1234);
  EXPECT_EQ(t.Release(), 100);
  EXPECT_EQ(t.LeftVolume(), 30);
  EXPECT_EQ(t.RightVolume(), 70);
  EXPECT_FALSE(t.AMUseMultiplier());
  EXPECT_EQ(Run({"--am", "3,150,2.5,triangle", "--am-note", "3,>A"}), 0);
  EXPECT_EQ(t.AMSlots().amplitudes[2], 150);
  EXPECT_EQ(t.AMSlots().waveforms[2], TTGWave::tgTriangle);
  EXPECT_EQ(t.AMSlots().frequencies[2], 880.0f);
  EXPECT_TRUE(err.str().empty());
}

TEST_F(ToneOptionsTest, RejectedNotesStopTheCommandWithAMessage) {
  EXPECT_EQ(Run({"--note", "H", "--play"}), 1);
  EXPECT_EQ(err.str(), "zarn-tone: --note: \"H\" is not a note from 20 to 20000 Hz\n");
  EXPECT_EQ(Run({"--am-note", "2,N115"}), 1);
  EXPECT_EQ(err.str(), "zarn-tone: --am-note: \"N115\" is not a note from 20 to 20000 Hz\n");
  EXPECT_FALSE(sound.Played());
}

TEST_F(ToneOptionsTest, PlayIsSynchronousAndLoopLastsUntilEnter) {
  EXPECT_EQ(Run({"--play"}), 0);
  ASSERT_NE(sound.LastPlay(), nullptr);
  EXPECT_EQ(sound.LastPlay()->kind, K::PlaySync);
  EXPECT_FALSE(Tone().HasEnvelope());
  sound.Clear();
  EXPECT_EQ(Run({"--envelope", "--loop"}), 0);
  ASSERT_NE(sound.LastPlay(), nullptr);
  EXPECT_EQ(sound.LastPlay()->kind, K::PlayLoop);
  EXPECT_TRUE(Tone().HasEnvelope());
  EXPECT_EQ(enterWaits, 1);
  EXPECT_EQ(sound.events.back().kind, K::Stop);
}

TEST_F(ToneOptionsTest, HelpNamesEveryOption) {
  EXPECT_TRUE(ParseToneOptions({"--help"}).help);
  const std::string help = ToneHelpText();
  for (const char* option : {"--frequency", "--duration", "--waveform", "--quality", "--resolution", "--stereo",
                             "--attack", "--hold", "--decay", "--sustain", "--release", "--note", "--am ",
                             "--am-note", "--absolute-am", "--volume", "--load", "--save", "--envelope",
                             "--out", "--play", "--loop"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

}  // namespace
