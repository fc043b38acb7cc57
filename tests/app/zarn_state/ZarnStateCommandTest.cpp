// Runs the built zarn-state command on files made here.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "framework/StateObjects.h"
#include "framework/Stream.h"

using namespace zarn;

namespace {

// The status is -1 when the shell did not exit normally.
struct Result {
  int status;
  std::string out, err;
};

class ZarnStateCommand : public ::testing::Test {
 protected:
  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // Runs the command with input as its standard input and returns all that it wrote. The arguments
  // go to the shell as they are, so a caller quotes special characters. The three helper files are
  // removed again, which leaves the folder with only the test's own files and what the command
  // made.
  Result Run(const std::string& args, const std::string& input = "") {
    // Written even when empty, so the command meets the end of its input at once instead of
    // waiting on a terminal.
    const std::string in = folder.Write("stdin", input);
    const std::string out = folder.Dir() + "stdout", err = folder.Dir() + "stderr";
    const std::string line = std::string(ZARN_STATE_PATH) + " " + args + " >" + out + " 2>" + err + " <" + in;
    const int raw = std::system(line.c_str());
    Result r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Contents(out), Contents(err)};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    std::filesystem::remove(in);
    return r;
  }

  // A file written by the state objects themselves.
  std::string SavedGame() {
    TLocoHold hold;
    hold.SetTick(9);
    hold.SetHoldValue(1, -3);
    hold.SetHoldFlag(0, 200);
    TDistance distance;
    // The third value is the largest that 32 unsigned bits hold; the dump must show 4294967295,
    // not -1.
    distance.SetDistValues(1, 2, 0xFFFFFFFF);
    TTSect section;
    section.SetPaused(true);
    TMemoryStream stream;
    // The order of saving must match the fixture's layout string, since the file itself does not
    // say which record is which. The sizes are 14, 12 and 5 bytes, 31 in all.
    hold.SaveState(stream);
    distance.SaveState(stream);
    section.SaveState(stream);
    const auto& b = stream.Bytes();
    return folder.Write("game.sav", std::string(b.begin(), b.end()));
  }

  TempFolder folder;
  const std::string layout = "--layout TLocoHold,TDistance,TTSect";
};

TEST_F(ZarnStateCommand, DumpThenMakeGivesBackTheSameFile) {
  const std::string saved = SavedGame();
  const Result dump = Run("dump " + layout + " " + saved);
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.err, "");
  // The line breaks and spaces are part of the check: the dump is indented for people to read and
  // edit.
  EXPECT_NE(dump.out.find("\"FHoldValues\": [\n      0,\n      -3\n    ]"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("\"FDistValue3\": 4294967295"), std::string::npos) << dump.out;

  const std::string copy = folder.Dir() + "copy.sav";
  // The dump goes in unchanged through standard input, and the result goes only to the --out file.
  const Result make = Run("make " + layout + " --out " + copy, dump.out);
  EXPECT_EQ(make.status, 0) << make.err;
  EXPECT_EQ(make.out + make.err, "");
  EXPECT_EQ(Contents(copy), Contents(saved));
}

TEST_F(ZarnStateCommand, TruncatedFileSaysWhichRecordAndHowShort) {
  std::string bytes = Contents(SavedGame());
  // This leaves 29 bytes. TTSect starts at 14 + 12 = 26 and has 3 of its 5 bytes, so the file is 2
  // short.
  bytes.resize(bytes.size() - 2);
  const Result r = Run("dump " + layout + " " + folder.Write("short.sav", bytes));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("zarn-state: dump: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("record 3 (TTSect) at byte 26: the file ends 2 bytes short of its 5 bytes"), std::string::npos)
      << r.err;
}

TEST_F(ZarnStateCommand, BadJsonWritesNoFileAndKeepsTheOldOne) {
  // An existing file must keep its contents when make fails, so the target cannot be emptied
  // before the JSON has been accepted.
  const std::string target = folder.Write("keep.sav", "previous");
  const Result r = Run("make " + layout + " --out " + target, "[{\"class\": \"TLocoHold\",");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("zarn-state: make: bad JSON: ", 0), 0u) << r.err;
  EXPECT_EQ(Contents(target), "previous");
  // Well-formed JSON this time, but with no records where the layout has three: no new file may
  // appear either.
  const Result fresh = Run("make " + layout + " --out " + folder.Dir() + "new.sav", "[]");
  EXPECT_EQ(fresh.status, 1);
  EXPECT_FALSE(std::filesystem::exists(folder.Dir() + "new.sav"));
}

TEST_F(ZarnStateCommand, DumpReadsNoFurtherThanTheLayout) {
  // A single byte past the layout's 31 is enough to be refused.
  const std::string longer = folder.Write("longer.sav", Contents(SavedGame()) + "x");
  const Result r = Run("dump " + layout + " " + longer);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zarn-state: dump: " + longer + " does not match the layout: the file is longer than the layout's 31 bytes\n");
}

// Standard input that cannot be read is said to be so, not taken for bad JSON.
TEST_F(ZarnStateCommand, MakeNamesAReadErrorOnStandardInput) {
  // The line is built by hand because Run always supplies a readable file. A folder can be opened
  // as standard input, but reading from it fails.
  const std::string err = folder.Dir() + "stderr";
  const std::string line = std::string(ZARN_STATE_PATH) + " make --layout TTick --out " + folder.Dir() + "x.sav 2>" +
                           err + " <" + folder.Dir();
  const int raw = std::system(line.c_str());
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
  EXPECT_EQ(Contents(err), "zarn-state: make: cannot read standard input: is a directory\n");
  EXPECT_FALSE(std::filesystem::exists(folder.Dir() + "x.sav"));
}

TEST_F(ZarnStateCommand, UsageErrorsAndHelp) {
  // Eight of these records come to 1198640 bytes, above the limit of 1048576. A layout that is too
  // large counts as a usage error, status 2, like a misspelled one.
  std::string huge = "--layout TTick";
  for (int i = 0; i < 8; ++i) huge += ",TSystem:999";
  for (const std::string& args : std::vector<std::string>{
           "", "show x", "dump x", "dump --layout TTick", "make --layout TTick", "dump --layout TWagon x",
        "dump --layout TTick --out y x", "dump --layout TTick a b", "make --layout TTick --out a --out b",
        "dump --layout TTick --layout TTSect x", "dump " + huge + " x"}) {
    const Result r = Run(args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.err.find("Try \"zarn-state --help\"."), std::string::npos) << args << ": " << r.err;
  }
  EXPECT_EQ(Run("make --layout TTick --out a --out b").err, "zarn-state: --out is given twice\nTry \"zarn-state --help\".\n");
  const Result help = Run("--help");
  EXPECT_EQ(help.status, 0);
  for (const char* word : {"dump --layout", "make --layout", "TSystem:wtt", "3511", "FSavedLines", "Exit status"})
    EXPECT_NE(help.out.find(word), std::string::npos) << word;
}

// A name given on the command line reaches the terminal escaped, never as its control characters.
TEST_F(ZarnStateCommand, ControlCharactersInNamesAreShownEscaped) {
  // The single quotes carry the control characters through the shell untouched. The expected text
  // has them as a visible backslash, x and two hex digits, and 7F is escaped like those below the
  // space.
  const struct {
    std::string args, err;
  } cases[] = {
      {"dump --layout TTick 'x\x1b]0;TITLE\x07\x1b[2J'", "zarn-state: dump: x\\x1B]0;TITLE\\x07\\x1B[2J: no such file\n"},
      {"dump --layout 'TTick,T\x1b[2J' x",
       "zarn-state: layout item \"T\\x1B[2J\": no state class T\\x1B[2J (TDistance, TLocoHold, TSystem, TTick, TTrTime, "
       "TTSect)\nTry \"zarn-state --help\".\n"},
      {"make --layout TTick --out '" + folder.Dir() + "no\x7f/x.sav'",
       "zarn-state: make: " + folder.Dir() + "no\\x7F/x.sav: no such folder\n"},
  };
  // Only the make row uses this input. It is valid, so that row fails on the folder's name and not
  // on the JSON.
  for (const auto& c : cases) EXPECT_EQ(Run(c.args, R"([{"class":"TTick","Tick":1}])").err, c.err) << c.args;
}

TEST_F(ZarnStateCommand, MissingFileAndUnwritableOutputFail) {
  Result r = Run("dump " + layout + " " + folder.Dir() + "none.sav");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "zarn-state: dump: " + folder.Dir() + "none.sav: no such file\n");
  // Again valid input, so the failure has to come from the folder that does not exist.
  r = Run("make --layout TTick --out " + folder.Dir() + "no/such/dir.sav", R"([{"class":"TTick","Tick":1}])");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("zarn-state: make: "), std::string::npos) << r.err;
}

}  // namespace
