/*
 * Checks how a zarn-tone command line becomes settings on a tone, inside the test process. Refused
 * lines go straight to ParseToneOptions, which reports them by throwing ToneOptionError; accepted
 * ones go through Run, which also carries them out on the fixture's tone and gives the exit
 * status. That tone outlives a Run, so later calls in a test build on earlier settings. Playing is
 * observed through a fake sound output, and the wait for Enter through a counter.
 */
#include <sstream>

#include "app/zarn_tone/ToneOptions.h"
#include "tests/tonegen/ToneGenFixture.h"

using namespace zarn;

namespace {

using K = FakeSoundOutput::Kind;

class ToneOptionsTest : public ToneGenTest {
 protected:
  // Empties err first, so it holds the messages of the latest call, while enterWaits adds up over
  // the whole test. The lambda takes the place of the Enter key and returns at once, which lets
  // --loop come to an end.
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
      {{"--frequency", "4x"}, "--frequency: \"4x\" is not a number from 20 to 20000"},
      {{"--duration", "40000"}, "--duration: \"40000\" is not a number from 10 to 32767"},
      {{"--waveform", "Sine"}, "--waveform: \"Sine\" is not one of sine, square, triangle, sawtooth, noise"},
      {{"--quality", "mid"}, "--quality: \"mid\" is not one of hi, lo"},
      {{"--resolution", "24"}, "--resolution: \"24\" is not one of 16, 8"},
      {{"--am", "9,10,2,sine"}, "--am: \"9\" is not a number from 1 to 8"},
      {{"--am", "1,10,2"}, "--am takes LEVEL,AMPLITUDE,FREQUENCY,WAVEFORM, not \"1,10,2\""},
      {{"--am", "1,10,two,sine"}, "--am: \"two\" is not a number from 0 to 20000"},
      {{"--am", "1,10,inf,sine"}, "--am: \"inf\" is not a number from 0 to 20000"},
      {{"--am-note", "0,A"}, "--am-note: \"0\" is not a number from 1 to 8"},
      {{"--volume", "50"}, "--volume takes LEFT,RIGHT, not \"50\""},
      {{"--release", "-"}, "--release: \"-\" is not a number from 0 to 100"},
      {{"--plot", ""}, "--plot needs a file name, not \"\""},
      {{"--note", "H", "--play"}, "--note: \"H\" is not a note from 20 to 20000 Hz"},
      {{"--am-note", "2,N115"}, "--am-note: \"N115\" is not a note from 20 to 20000 Hz"},
      // Each note starts from the octave the last one of its kind left: E of octave 9 is too high.
      {{"--note", "O9D#", "--note", "E"}, "--note: \"E\" is not a note from 20 to 20000 Hz"},
      {{"--am-note", "1,O9D#", "--am-note", "1,E"}, "--am-note: \"E\" is not a note from 20 to 20000 Hz"},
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
  EXPECT_EQ(Run({"--note", "A", "--frequency", "300", "--duration", "10", "--waveform", "noise", "--quality",
                 "lo", "--resolution", "8", "--stereo", "--attack", "1", "--hold", "2", "--decay", "3",
                 "--sustain", "4", "--release", "100", "--volume", "30,70", "--absolute-am"}),
            0);
  TToneGen& t = Tone();
  EXPECT_EQ(t.Frequency(), 300);
  EXPECT_EQ(t.Duration(), 10);
  EXPECT_EQ(t.Waveform(), TTGWave::tgNoise);
  EXPECT_EQ(t.Quality(), TTGQuality::tgLoQ);
  EXPECT_EQ(t.Resolution(), TTGResolution::tg8Bit);
  EXPECT_TRUE(t.Stereo());
  // One decimal digit per setting: attack 1, hold 2, decay 3 and sustain 4 give 1000 + 200 + 30 +
  // 4, so two swapped values would change the sum.
  EXPECT_EQ(t.Attack() * 1000 + t.Hold() * 100 + t.Decay() * 10 + t.Sustain(), 1234);
  EXPECT_EQ(t.Release(), 100);
  EXPECT_EQ(t.LeftVolume(), 30);
  EXPECT_EQ(t.RightVolume(), 70);
  EXPECT_FALSE(t.AMUseMultiplier());
  // Level 3 is index 2 in the slot arrays. --am-note replaces the 2.5 that --am gave as frequency
  // and leaves amplitude and waveform as they are; the > raises the octave, so A is 880 here and
  // not 440.
  EXPECT_EQ(Run({"--am", "3,150,2.5,triangle", "--am-note", "3,>A"}), 0);
  EXPECT_EQ(t.AMSlots().amplitudes[2], 150);
  EXPECT_EQ(t.AMSlots().waveforms[2], TTGWave::tgTriangle);
  EXPECT_EQ(t.AMSlots().frequencies[2], 880.0f);
  EXPECT_TRUE(err.str().empty());
}

// Notes from different slots and the main tone keep their own octaves.
TEST_F(ToneOptionsTest, NotesFollowTheirOwnOctaves) {
  // Slot 1 is still in its initial octave although the main tone has moved to octave 9, so its E
  // is 659 Hz. Slot 2 stays in the octave its own O3A set, which makes its B 247 Hz; one octave
  // higher it would be 494.
  EXPECT_EQ(Run({"--note", "O9D#", "--absolute-am", "--am-note", "1,E", "--am-note", "2,O3A", "--am-note", "2,B"}), 0);
  EXPECT_EQ(Tone().Frequency(), 19912);
  EXPECT_EQ(Tone().AMSlots().frequencies[0], 659.0f);
  EXPECT_EQ(Tone().AMSlots().frequencies[1], 247.0f);
}

// The range in each refusal is the one the help gives for that option.
TEST_F(ToneOptionsTest, RangeMessagesAgreeWithTheHelp) {
  const std::string help = ToneHelpText();
  // The option's entry: from its line to the next option's line.
  const auto entry = [&](const std::string& option) {
    // The trailing space keeps --am from matching the --am-note entry. An option absent from the
    // help yields an empty entry, in which no range is found, so the test fails for it.
    const std::size_t start = help.find("\n  " + option + " ");
    if (start == std::string::npos) return std::string();
    // Searching from start + 1 skips the line break this entry begins with. For the last option
    // find gives npos, and substr then stops at the end of the text.
    return help.substr(start, help.find("\n  --", start + 1) - start);
  };
  struct Case {
    std::vector<std::string> args;
    // value is the part being refused, such as 101 out of 50,101; range is looked up in the help
    // and also expected in the message.
    std::string value, range;
  };
  const Case cases[] = {
      {{"--frequency", "19"}, "19", "20 to 20000"},
      {{"--frequency", "20001"}, "20001", "20 to 20000"},
      {{"--duration", "9"}, "9", "10 to 32767"},
      {{"--attack", "101"}, "101", "0 to 100"},
      {{"--sustain", "-1"}, "-1", "0 to 100"},
      {{"--volume", "50,101"}, "101", "0 to 100"},
      {{"--am", "0,10,2,sine"}, "0", "1 to 8"},
      {{"--am", "1,10,20001,sine"}, "20001", "0 to 20000"},
      {{"--am-note", "9,A"}, "9", "1 to 8"},
  };
  for (const Case& c : cases) {
    const std::string& option = c.args[0];
    EXPECT_NE(entry(option).find(c.range), std::string::npos) << option;
    try {
      ParseToneOptions(c.args);
      ADD_FAILURE() << option << " " << c.value;
    } catch (const ToneOptionError& e) {
      EXPECT_EQ(e.what(), option + ": \"" + c.value + "\" is not a number from " + c.range);
    }
  }
  // The ends of each range are taken.
  EXPECT_EQ(Run({"--frequency", "20", "--frequency", "20000", "--duration", "10", "--duration", "32767",
                 "--attack", "0", "--attack", "100", "--volume", "0,100", "--am", "8,0,20000,sine"}),
            0);
}

TEST_F(ToneOptionsTest, PlayIsSynchronousAndLoopLastsUntilEnter) {
  EXPECT_EQ(Run({"--play"}), 0);
  ASSERT_NE(sound.LastPlay(), nullptr);
  EXPECT_EQ(sound.LastPlay()->kind, K::PlaySync);
  EXPECT_FALSE(Tone().HasEnvelope());
  // Without this, the play event of the first run could satisfy the next LastPlay check.
  sound.Clear();
  EXPECT_EQ(Run({"--envelope", "--loop"}), 0);
  ASSERT_NE(sound.LastPlay(), nullptr);
  EXPECT_EQ(sound.LastPlay()->kind, K::PlayLoop);
  EXPECT_TRUE(Tone().HasEnvelope());
  // Counted over both runs, so this also shows that --play did not wait.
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
