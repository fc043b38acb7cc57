// Runs the built zarn-tone command.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/fakes/FakeSoundOutput.h"
#include "tonegen/ToneGen.h"

using namespace zarn;

namespace {

namespace fs = std::filesystem;

struct Result {
  // The exit code, or -1 when the shell that ran the command did not exit normally.
  int status;
  std::string out, err;
};

// Gives a test its own folder and a way to run the command as a separate process with its output
// caught there. The fake sound output serves the tones built inside the test; the command, being
// another process, does not use it.
class ZarnToneCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSoundOutput(&sound);
    // Named after the running test, so different tests run at the same time as separate processes
    // do not share a folder. Removing it first clears what a run that broke off before TearDown
    // left behind.
    dir = fs::temp_directory_path() /
          ("zarn_tone_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    InstallSoundOutput(nullptr);
  }

  // Binary mode keeps the bytes as they are. A file that cannot be opened reads as empty.
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // The shell parses args, so callers must quote names with special characters. Both output files
  // are removed once read, so a test that lists dir finds just what the command wrote. With
  // /dev/null as input, a read from standard input ends at once.
  Result Run(const std::string& args) {
    const fs::path out = dir / "stdout", err = dir / "stderr";
    const std::string line = std::string(ZARN_TONE_PATH) + " " + args + " >" + out.string() + " 2>" +
                             err.string() + " </dev/null";
    const int raw = std::system(line.c_str());
    Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Contents(out), Contents(err)};
    fs::remove(out);
    fs::remove(err);
    return r;
  }

  static std::string Image(const TToneGen& t) {
    // The length is passed explicitly because the image contains zero bytes, at which a plain C
    // string would end.
    return {reinterpret_cast<const char*>(t.GetDataBuffer()), static_cast<std::size_t>(t.WaveImageSize())};
  }

  FakeSoundOutput sound;
  fs::path dir;
};

TEST_F(ZarnToneCommand, ExportsTheComponentsOwnImage) {
  const fs::path wav = dir / "bell.wav";
  const Result r = Run("--frequency 880 --waveform square --quality lo --duration 250 --stereo --am 2,30,1.5,triangle "
                       "--release 0 --envelope --out " + wav.string());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  // Repeats the options through the setters, with PrepareADSR in the place of --envelope. The file
  // has to equal the complete image, including the tail behind the data.
  TToneGen t(nullptr);
  t.SetFrequency(880);
  t.SetWaveform(TTGWave::tgSquare);
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetDuration(250);
  t.SetStereo(true);
  t.SetAMParameter(TTGAMLevel::tgAMLevel2, 30, 1.5f, TTGWave::tgTriangle);
  t.SetRelease(0);
  ASSERT_TRUE(t.PrepareADSR());
  EXPECT_EQ(Contents(wav), Image(t));
}

TEST_F(ZarnToneCommand, SavedSettingsLoadBack) {
  const fs::path saved = dir / "tone.dfm", again = dir / "again.dfm";
  const fs::path direct = dir / "direct.wav", loaded = dir / "loaded.wav";
  // The noise in slot 1 does not disturb the comparison of the two sound files, since it comes out
  // the same at each preparation.
  const std::string settings = "--note O5C# --waveform sawtooth --am 1,20,2,noise --am-note 3,E --volume 40,60";
  ASSERT_EQ(Run(settings + " --save " + saved.string() + " --out " + direct.string()).status, 0);
  EXPECT_EQ(Contents(saved).rfind("object ToneGen1: TToneGen\n", 0), 0u);
  const Result r = Run("--load " + saved.string() + " --save " + again.string() + " --out " + loaded.string());
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // A setting lost on the way through the file would show either in the text saved again or in the
  // sound made from it.
  EXPECT_EQ(Contents(again), Contents(saved));
  EXPECT_EQ(Contents(loaded), Contents(direct));
}

TEST_F(ZarnToneCommand, FailuresExitNonZeroWithAMessage) {
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the command reads it. Its text lacks the closing "end".
  std::ofstream(dir / "broken.dfm") << "object ToneGen1: TToneGen\n  Frequency = 880\n";
  // Status 2 goes with a refused command line and the hint at --help, status 1 with a file that
  // cannot be used.
  const Case cases[] = {
      {"--bogus", 2, "zarn-tone: unknown option \"--bogus\"\nTry \"zarn-tone --help\".\n"},
      {"--waveform", 2, "zarn-tone: --waveform needs a value\nTry \"zarn-tone --help\".\n"},
      {"--note X --out " + (dir / "x.wav").string(), 2,
       "zarn-tone: --note: \"X\" is not a note from 20 to 20000 Hz\nTry \"zarn-tone --help\".\n"},
      {"--out " + (dir / "no" / "x.wav").string(), 1, "zarn-tone: --out: " + (dir / "no" / "x.wav").string() + ": no such folder\n"},
      {"--load " + (dir / "broken.dfm").string(), 1,
       "zarn-tone: --load: " + (dir / "broken.dfm").string() + ": component file is truncated: no \"end\"\n"},
      {"--load " + (dir / "none.dfm").string(), 1, "zarn-tone: --load: " + (dir / "none.dfm").string() + ": no such file\n"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.err, c.message) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
  // The bad note came before --out on that line and stopped the command before it wrote a file.
  EXPECT_FALSE(fs::exists(dir / "x.wav"));
}

TEST_F(ZarnToneCommand, FileOptionsSayWhyAFileCannotBeUsed) {
  struct Case {
    std::string args;
    int status;
    std::string message;
  };
  const std::string folder = dir.string();
  // Opening a pipe for writing normally blocks until somebody reads from it. The command has to
  // recognise the pipe before such an open, or this test would hang.
  ASSERT_EQ(mkfifo((dir / "pipe").c_str(), 0600), 0);
  const Case cases[] = {
      {"--out ''", 2, "zarn-tone: --out needs a file name, not \"\"\nTry \"zarn-tone --help\".\n"},
      {"--plot ''", 2, "zarn-tone: --plot needs a file name, not \"\"\nTry \"zarn-tone --help\".\n"},
      {"--save ''", 2, "zarn-tone: --save needs a file name, not \"\"\nTry \"zarn-tone --help\".\n"},
      {"--load ''", 2, "zarn-tone: --load needs a file name, not \"\"\nTry \"zarn-tone --help\".\n"},
      {"--out " + folder, 1, "zarn-tone: --out: " + folder + ": is a folder\n"},
      {"--plot " + folder, 1, "zarn-tone: --plot: " + folder + ": is a folder\n"},
      {"--save " + folder, 1, "zarn-tone: --save: " + folder + ": is a folder\n"},
      {"--load " + folder, 1, "zarn-tone: --load: " + folder + ": is a folder\n"},
      {"--out /dev/null", 1, "zarn-tone: --out: /dev/null: is not a regular file\n"},
      {"--plot /dev/full", 1, "zarn-tone: --plot: /dev/full: is not a regular file\n"},
      {"--plot " + folder + "/pipe", 1, "zarn-tone: --plot: " + folder + "/pipe: is not a regular file\n"},
      {"--save /dev/null", 1, "zarn-tone: --save: /dev/null: is not a regular file\n"},
      {"--load /dev/zero", 1, "zarn-tone: --load: /dev/zero: is not a regular file\n"},
      // A control character in a name is shown escaped, not let act on the terminal.
      {"--out '" + folder + "/t\x1b]0;T\x07\x1b[2J/a.wav'", 1,
       "zarn-tone: --out: " + folder + "/t\\x1B]0;T\\x07\\x1B[2J/a.wav: no such folder\n"},
      {"--save '" + folder + "/\x1b[2J/a.ini'", 1, "zarn-tone: --save: " + folder + "/\\x1B[2J/a.ini: no such folder\n"},
      {"--frequency '\x1b[2J'", 2,
       "zarn-tone: --frequency: \"\\x1B[2J\" is not a number from 20 to 20000\nTry \"zarn-tone --help\".\n"},
  };
  for (const Case& c : cases) {
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.err, c.message) << c.args;
  }
  // Refusal must leave the targets as they were; replacing the pipe with a newly written file, for
  // example, would make it a regular one.
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
}

// A Linux file name is bytes: one that is not UTF-8 names the file written, for the picture
// as for the sound.
TEST_F(ZarnToneCommand, FilesAreWrittenUnderTheirOwnNames) {
  // The literal is in two parts because \xff directly followed by b would be read as one longer
  // hex escape. The byte 0xFF does not occur in UTF-8.
  const std::string name = "a\xff" "b";
  const Result r = Run("--out '" + (dir / (name + ".wav")).string() + "' --plot '" + (dir / (name + ".png")).string() + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::set<std::string> written;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) written.insert(entry.path().filename());
  // Comparing the whole listing also catches a temporary file left behind or a name that was
  // converted.
  EXPECT_EQ(written, (std::set<std::string>{name + ".wav", name + ".png"}));
  EXPECT_EQ(Contents(dir / (name + ".png")).substr(1, 3), "PNG");
}

TEST_F(ZarnToneCommand, HelpGoesToStandardOutput) {
  const Result r = Run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: zarn-tone", 0), 0u);
  EXPECT_EQ(r.err, "");
}

}  // namespace
