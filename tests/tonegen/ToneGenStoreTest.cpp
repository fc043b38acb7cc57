/*
 * Checks saving a tone generator as component text and loading it back, through streams and
 * through files. Loading is all or nothing: an EReadError must leave the tone and the sound output
 * as they were. The refusal test therefore compares the saved text before and after, which covers
 * the stored properties in one comparison. File tests work in a temporary folder and also cover
 * size limits, kinds of file and links.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "TempFolder.h"
#include "tests/tonegen/ToneGenFixture.h"
#include "tonegen/ToneGenStore.h"

using namespace zarn;

namespace {

std::string Saved(TToneGen& t) {
  std::ostringstream out;
  SaveToneGen(t, out);
  return out.str();
}

// The exact text expected for a new tone, down to the line breaks in the hex data. Another test
// edits a copy by searching for pieces of it, so a change here affects that test too.
const char* FreshText =
    "object ToneGen1: TToneGen\n"
    "  AMAmplitude = 0\n"
    "  AMWaveform = tgSine\n"
    "  AMFrequency = 0.5\n"
    "  AMArrayData = {\n"
    "    0700000000000000000000000000003F00000000000000000000803F00000000\n"
    "    000000000000C03F000000000000000000000040000000000000000000002040\n"
    "    0000000000000000000040400000000000000000000060400000000000000000\n"
    "    00008040}\n"
    "end\n";

// The three AM properties and the slot data are written even at their defaults; others, such as a
// frequency of 440, are left out.
TEST_F(ToneGenTest, AFreshComponentStoresOnlyItsShadowsAndSlots) {
  Tone().SetName("ToneGen1");
  EXPECT_EQ(Saved(Tone()), FreshText);
}

// The setters run in a different order from the expected text, so the order in the file has to
// come from the writer.
TEST_F(ToneGenTest, ChangedPropertiesAreStoredInPublishedOrderAndReadBack) {
  TToneGen& t = Tone();
  t.SetName("Bell");
  t.SetAMUseMultiplier(false);
  t.SetStereo(true);
  t.SetFrequency(880);
  t.SetWaveform(TTGWave::tgTriangle);
  t.SetRelease(0);
  t.SetAsync(false);
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetLeftVolume(40);
  t.SetAMParameter(TTGAMLevel::tgAMLevel4, -7, 1.1f, TTGWave::tgNoise);
  t.SetAMLevel(TTGAMLevel::tgAMLevel2);
  t.SetAMAmplitude(25);
  t.SetAMFrequency(0.1f);
  // Writes the slot directly, past the AM properties. AMAmplitude stays at 25 while the slot now
  // holds 30, so both must be stored and loading must bring back each.
  t.SetAMParameter(TTGAMLevel::tgAMLevel2, 30, 3.3f, TTGWave::tgSawtooth);  // the shadows differ now
  const std::string text = Saved(t);
  EXPECT_EQ(text.substr(0, text.find("  AMArrayData")),
            "object Bell: TToneGen\n"
            "  Frequency = 880\n"
            "  Waveform = tgTriangle\n"
            "  Release = 0\n"
            "  Async = False\n"
            "  Quality = tgLoQ\n"
            "  LeftVolume = 40\n"
            "  Stereo = True\n"
            "  AMLevel = tgAMLevel2\n"
            "  AMAmplitude = 25\n"
            "  AMWaveform = tgSine\n"
            "  AMFrequency = 0.1\n"
            "  AMUseMultiplier = False\n");

  TToneGen copy(nullptr);
  std::istringstream in(text);
  LoadToneGen(copy, in);
  // Saving the copy again also covers the properties that the checks below do not name.
  EXPECT_EQ(Saved(copy), text);
  EXPECT_EQ(copy.Name(), "Bell");
  EXPECT_EQ(copy.AMSlots().amplitudes, t.AMSlots().amplitudes);
  EXPECT_EQ(copy.AMSlots().waveforms, t.AMSlots().waveforms);
  EXPECT_EQ(copy.AMSlots().frequencies, t.AMSlots().frequencies);
  EXPECT_EQ(copy.AMAmplitude(), 25);
  EXPECT_FALSE(copy.Loading());
  ASSERT_TRUE(t.PrepareADSR());
  ASSERT_TRUE(copy.PrepareADSR());
  // Equal settings give images of equal size, which std::equal relies on as it gets no end for the
  // copy.
  EXPECT_TRUE(std::equal(t.GetDataBuffer(), t.GetDataBuffer() + t.WaveImageSize(), copy.GetDataBuffer()));
}

TEST_F(ToneGenTest, LoadingSetsTheVolumeEvenWhilePlaying) {
  TToneGen& t = Tone();
  // Playback is asynchronous by default, so the tone is not idle when the load sets the volume.
  t.Play();
  std::istringstream in("object T: TToneGen\n  RightVolume = 50\nend\n");
  LoadToneGen(t, in);
  EXPECT_EQ(sound.volume, 0x7FFFFFFFu);
}

TEST_F(ToneGenTest, AMArrayDataPastTheEighthSlotIsSkipped) {
  std::string text = FreshText;
  // Highest index 8: a ninth entry follows the eighth.
  text.replace(text.find("07000000"), 8, "08000000");
  // The extra entry goes in just before the closing brace. The eighth slot must keep its own 0 and
  // 4.0 rather than take the values of the ninth.
  text.replace(text.find("}"), 1, "0500000004000000000080BF}");
  std::istringstream in(text);
  LoadToneGen(Tone(), in);
  EXPECT_EQ(Tone().AMSlots().amplitudes[7], 0);
  EXPECT_EQ(Tone().AMSlots().frequencies[7], 4.0f);
}

TEST_F(ToneGenTest, BadComponentFilesAreRefusedAndChangeNothing) {
  // Cases built on this begin with good settings that differ from the defaults, so a loader that
  // applied lines as it read them would be caught by the comparison with before.
  const std::string valid = "object A: TToneGen\n  Frequency = 1000\n  AMAmplitude = 10\n";
  const std::string am = std::string(FreshText).substr(std::string(FreshText).find("  AMArrayData"));
  const std::string cases[] = {
      "",
      valid,                                                         // no end
      valid + "  AMArrayData = {\n    0700000000",                   // hex without its brace
      valid + "  AMArrayData = {07000000}\nend\n",                   // the slots are missing
      valid + "  AMArrayData = {070000000000000000000000000000}\nend\n",
      valid + "  AMArrayData = {FFFFFFFF00}\nend\n",                  // bytes after the last entry
      valid + "  AMArrayData = {0000000001000000090000000000803F}\nend\n",  // waveform 9
      valid + "  AMArrayData = {0G}\nend\n",
      valid + "  AMArrayData = {070}\nend\n",
      valid + "  Volume = 3\nend\n",
      valid + "  Duration = 40000\nend\n",
      valid + "  Duration = 4O\nend\n",
      valid + "  Duration = +-40\nend\n",                            // a sign after a sign
      valid + "  Duration = ++40\nend\n",
      valid + "  AMFrequency = +-1.5\nend\n",
      valid + "  Waveform = tgSquares\nend\n",
      valid + "  Stereo = yes\nend\n",
      valid + "  AMFrequency = x\nend\n",
      valid + "  Frequency\nend\n",
      valid + "  Frequency =\nend\n",
      valid + "  object B: TToneGen\n  end\nend\n",
      valid + "end\nend\n",
      "object A: TButton\nend\n",
      "thing A: TToneGen\nend\n",
      "object 1A: TToneGen\nend\n",
  };
  TToneGen& t = Tone();
  const std::string before = Saved(t);
  sound.Clear();
  for (const std::string& text : cases) {
    std::istringstream in(text);
    EXPECT_THROW(LoadToneGen(t, in), EReadError) << text;
    EXPECT_EQ(Saved(t), before) << text;
    EXPECT_FALSE(t.Loading());
  }
  // Neither a stop nor a volume change may reach the output, as nothing was loaded.
  EXPECT_TRUE(sound.events.empty());
}

TEST_F(ToneGenTest, ErrorsNameWhatIsWrong) {
  std::istringstream in("object A: TToneGen\n  Frequency = 1000\n  Pitch = 3\nend\n");
  try {
    LoadToneGen(Tone(), in);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "TToneGen has no property \"Pitch\"");
  }
  std::istringstream truncated("object A: TToneGen\n  Frequency = 1000\n");
  // The inner catch checks the message and throws again, so that EXPECT_THROW also fails when no
  // error comes at all.
  EXPECT_THROW(
      {
        try {
          LoadToneGen(Tone(), truncated);
        } catch (const EReadError& e) {
          EXPECT_STREQ(e.what(), "component file is truncated: no \"end\"");
          throw;
        }
      },
      EReadError);
}

TEST_F(ToneGenTest, ALineWithoutEndIsRefusedBeforeItFillsMemory) {
  std::istringstream endless("object A: TToneGen\n  AMFrequency = " + std::string(100000, '1') + "\nend\n");
  try {
    LoadToneGen(Tone(), endless);
    FAIL();
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "component file, line 2: longer than 4096 characters");
  }
  // A plus sign alone is still a sign.
  std::istringstream plus("object A: TToneGen\n  Duration = +40\nend\n");
  LoadToneGen(Tone(), plus);
  EXPECT_EQ(Tone().Duration(), 40);
}

TEST_F(ToneGenTest, ComponentFilesAreReadOnlyFromSmallRegularFiles) {
  TempFolder folder;
  const std::string valid = folder.Write("valid.dfm", "object A: TToneGen\n  Frequency = 1000\nend\n");
  // The 70000 blank lines alone exceed 65536 bytes, so size is what rules this file out.
  const std::string large =
      folder.Write("large.dfm", "object A: TToneGen\n" + std::string(70000, '\n') + "  Frequency = 1000\nend\n");
  const std::pair<std::string, std::string> cases[] = {
      {"/dev/zero", "is not a regular file"},
      {folder.Dir(), "is a folder"},
      {folder.Dir() + "none.dfm", "no such file"},
      {"", "no file name"},
      {large, "is larger than 65536 bytes"},
  };
  for (const auto& [name, reason] : cases) {
    try {
      LoadToneGenFile(Tone(), name);
      // Unlike FAIL, this does not leave the test, so the remaining names are still tried.
      ADD_FAILURE() << name;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.what(), reason) << name;
    }
  }
  EXPECT_EQ(Tone().Frequency(), 440);
  LoadToneGenFile(Tone(), valid);
  EXPECT_EQ(Tone().Frequency(), 1000);
}

TEST_F(ToneGenTest, SavingWritesThroughALinkAndKeepsTheMode) {
  TempFolder folder;
  const std::string file = folder.Write("bell.dfm", "old", 0600);
  // The error_code overload reports failure without throwing, which lets the test be skipped where
  // links cannot be made.
  std::error_code linkError;
  std::filesystem::create_symlink("bell.dfm", folder.Dir() + "link.dfm", linkError);
  // Windows lets only privileged users make links, and Wine makes none.
  if (linkError) GTEST_SKIP() << "no symbolic links here: " << linkError.message();
  Tone().SetName("Bell");
  std::string why;
  ASSERT_TRUE(SaveToneGenFile(Tone(), folder.Dir() + "link.dfm", &why)) << why;
  EXPECT_TRUE(std::filesystem::is_symlink(folder.Dir() + "link.dfm"));
  EXPECT_EQ(std::filesystem::status(file).permissions(), std::filesystem::perms(0600));
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), Saved(Tone()));
  EXPECT_FALSE(SaveToneGenFile(Tone(), folder.Dir(), &why));
  EXPECT_EQ(why, "is a folder");
}

}  // namespace
