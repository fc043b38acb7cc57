// Starting real files made for the test: scripts, unrunnable files, Windows programs.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "TempFolder.h"
#include "platform/linux/shell/PosixProgramStarter.h"

using namespace zarn;

namespace fs = std::filesystem;

namespace {

// A temporary program folder; files are made with the given permission bits.
class ProgramFiles : public TempFolder {
 public:
  // Returns the path of the new file. The default mode lets it be executed; tests of Windows
  // programs pass 0644, since those are handed to a runner.
  std::string Write(const std::string& name, const std::string& content, int mode = 0755) const {
    return TempFolder::Write(name, content, mode);
  }
  // A script that writes its arguments, folder and session into the marker file.
  std::string WriteRecorder(const std::string& name) const {
    // The script writes to marker.tmp and then renames it, so a marker that exists is complete.
    // The session is the sixth field of the process's stat line. The form ${NAME-unset} prints
    // unset for a missing variable but nothing for one that is set and empty, so the two can be
    // told apart.
    return Write(name,
                 "#!/bin/sh\n"
                 "{ echo \"args:$*\"; echo \"cwd:$(pwd)\"; echo \"pid:$$\";"
                 " echo \"sid:$(cut -d' ' -f6 /proc/$$/stat)\"; echo \"fds:$(ls -l /proc/$$/fd | tr '\\n' ' ')\";"
                 " echo \"given:${ZARN_GIVEN-unset}\"; echo \"qt:${QT_ENABLE_HIGHDPI_SCALING-unset}\"; }"
                 " > \"" + Dir() + "marker.tmp\"\n"
                 "mv \"" + Dir() + "marker.tmp\" \"" + Dir() + "marker\"\n");
  }
  // Without a marker the stream yields nothing and the result is empty; Field then reports the
  // missing key.
  std::string Marker() const {
    std::ifstream in(Dir() + "marker");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

// The marker's line that starts with the key, without the key.
std::string Field(const std::string& marker, const std::string& key) {
  // Searching backwards from position 0 can match just at the start of the line, so this is a
  // prefix test. For the key given, the line given:yes yields yes.
  std::istringstream lines(marker);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind(key + ":", 0) == 0) return line.substr(key.size() + 1);
  // An empty value is a valid answer, as for a program started without arguments, so a missing
  // line needs a text of its own.
  return "(no " + key + ")";
}

// Waits for the program started last, as the launcher (which ends at once) never does.
int ReapLast(const PosixProgramStarter& starter) {
  EXPECT_TRUE(starter.LastChild().has_value());
  // A function that returns a value cannot use ASSERT, so the missing child is reported above and
  // left here before it is dereferenced.
  if (!starter.LastChild()) return -1;
  int status = 0;
  EXPECT_EQ(waitpid(*starter.LastChild(), &status, 0), *starter.LastChild());
  // A program ended by a signal gives -1, which cannot be mistaken for an exit status of 0 to 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs in another current folder, as the launcher may have been started anywhere.
template <typename Action>
auto InFolder(const std::string& dir, Action action) {
  // The current folder belongs to the whole process, so it is put back for the tests that follow.
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  const auto result = action();
  fs::current_path(before);
  return result;
}

const std::string NoSuchRunner = "pomeral-test-no-such-runner";

class StarterTest : public ::testing::Test {
 protected:
  int Reap() { return ReapLast(starter); }

  ProgramFiles files;
  // A runner that no machine has, so that tests do not depend on whether wine is installed.
  std::string runner = NoSuchRunner;
  // The starter gets a function, not a string, so a test can assign runner after the fixture is
  // built and the next Open sees it.
  PosixProgramStarter starter{[this] { return runner; }};
};

// The file is written in three spellings and always asked for as TB57.exe. A folder of its own for
// each spelling leaves one candidate at a time.
TEST_F(StarterTest, StartsTheProgramFileOfAnyCaseInItsFolderAndNewSession) {
  for (const char* name : {"TB57.EXE", "tb57.exe", "TB57.exe"}) {
    SCOPED_TRACE(name);
    ProgramFiles folder;
    folder.WriteRecorder(name);
    PosixProgramStarter s([] { return std::string("wine"); });
    ASSERT_EQ(s.Open(folder.Dir(), "TB57.exe"), Started);
    int status = 0;
    // Waiting for the child ensures that the marker is finished before it is read.
    ASSERT_EQ(waitpid(*s.LastChild(), &status, 0), *s.LastChild());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string marker = folder.Marker();
    EXPECT_EQ(Field(marker, "args"), "");
    // The temporary folder may lie behind a symbolic link, so the expected path is resolved before
    // it is compared.
    EXPECT_EQ(Field(marker, "cwd") + "/", fs::canonical(folder.Dir()).string() + "/");
    // A process whose session id is its own pid leads that session, so the program no longer
    // shares the launcher's.
    EXPECT_EQ(Field(marker, "sid"), Field(marker, "pid"));
  }
}

TEST_F(StarterTest, TheLaunchersOwnFilesStayWithTheLauncher) {
  files.WriteRecorder("TB57.EXE");
  const std::string held = files.Write("launcher-connection", "");
  // A descriptor opened like this survives exec, so the program would inherit it unless the
  // starter prevents that.
  const int inherited = open(held.c_str(), O_RDONLY);  // no close-on-exec
  ASSERT_GE(inherited, 3);
  ASSERT_EQ(starter.Open(files.Dir(), "TB57.exe"), Started);
  EXPECT_EQ(Reap(), 0);
  close(inherited);
  const std::string fds = Field(files.Marker(), "fds");
  EXPECT_NE(fds.find(" -> "), std::string::npos) << fds;  // the listing worked
  EXPECT_EQ(fds.find("launcher-connection"), std::string::npos) << fds;
}

TEST_F(StarterTest, NeverLooksInTheCurrentFolderOrOnTheSearchPath) {
  files.WriteRecorder("TB57.EXE");
  ProgramFiles empty;
  const fs::path before = fs::current_path();
  // The current folder now holds a program of the wanted name, so any fallback to it would succeed
  // and be noticed. The three results are collected first and checked once the folder is restored.
  fs::current_path(files.Dir());
  const int inEmpty = starter.Open(empty.Dir(), "TB57.exe");
  const int noFolder = starter.Open("", "TB57.exe");
  // A shell is normally on the search path, so finding sh there would turn this into a start.
  const int onPath = starter.Open(empty.Dir(), "sh");
  fs::current_path(before);
  EXPECT_EQ(inEmpty, StartNoFile);
  EXPECT_EQ(noFolder, StartNoFolder);
  EXPECT_EQ(onPath, StartNoFile);
  EXPECT_FALSE(fs::exists(files.Dir() + "marker"));
}

// One way for a start to fail. An empty Text means that the starter must have no words of its own
// for it and leave the result code to speak.
struct FailureCase {
  const char* What;
  const char* Content;  // null: no file
  int Mode;
  int Expected;
  std::string Runner = NoSuchRunner;
  std::string Text = "";  // the starter's own words for the failure
};
// Google Test finds this function by its argument's type and uses it to name the case instead of
// dumping the struct's bytes.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.What; }

class StartFailure : public StarterTest, public ::testing::WithParamInterface<FailureCase> {};

// The file on disk is tb57.exe while TB57.exe is asked for, so the expected texts also show that a
// message uses the name on disk.
TEST_P(StartFailure, IsReportedInTheShellsNumberingWithCauseAndCureWhereKnown) {
  const FailureCase& c = GetParam();
  if (c.Content) files.Write("tb57.exe", c.Content, c.Mode);
  runner = c.Runner;
  EXPECT_EQ(starter.Open(files.Dir(), "TB57.exe"), c.Expected);
  EXPECT_EQ(starter.FailureText(), c.Text);
  // A failed start must leave no child behind that a caller could wait for.
  EXPECT_FALSE(starter.LastChild().has_value());
}

// The content decides the outcome. A file beginning with MZ needs a runner and no execute bit,
// while a script without that bit is refused. Of the line #! /nonexistent/shell -e the message
// names just the path, without the space or the argument. Control characters are shown as escapes,
// so a newline in a path becomes \x0A and cannot break up the message.
INSTANTIATE_TEST_SUITE_P(
    Files, StartFailure,
    ::testing::Values(
        FailureCase{"no file", nullptr, 0, StartNoFile},
        FailureCase{"no execute bit", "#!/bin/sh\nexit 0\n", 0644, StartAccessDenied, NoSuchRunner,
                    "tb57.exe is not executable: it lacks permission to run (chmod +x)"},
        FailureCase{"interpreter with a control character", "#!/nonexistent/sh\x1b[2J\n", 0755, StartNoRunner,
                    NoSuchRunner, "tb57.exe needs /nonexistent/sh\\x1B[2J, which is not installed"},
        FailureCase{"garbage", "\x01\x02garbage that no loader knows\n", 0755, StartBadFormat},
        FailureCase{"interpreter missing", "#! /nonexistent/shell -e\n", 0755, StartNoRunner, NoSuchRunner,
                    "tb57.exe needs /nonexistent/shell, which is not installed"},
        FailureCase{"Windows program, runner missing", "MZ\x90\x00", 0644, StartNoRunner, NoSuchRunner,
                    "Windows programs need " + NoSuchRunner + ", which is not installed"},
        FailureCase{"Windows program, runner path missing", "MZ", 0644, StartNoRunner, "/nonexistent/wine",
                    "Windows programs need /nonexistent/wine, which is missing or cannot be run"},
        FailureCase{"Windows program, runner path with a control character", "MZ", 0644, StartNoRunner,
                    "/nonexistent/wi\nne", "Windows programs need /nonexistent/wi\\x0Ane, which is missing or cannot be run"},
        FailureCase{"Windows program, no runner set", "MZ", 0644, StartNoRunner, "",
                    "Windows programs are not started: WindowsProgramRunner in ZARN.INI is empty"}));

// A real program whose loader is renamed to one that does not exist.
TEST_F(StarterTest, AProgramWhoseLoaderIsMissingSaysSo) {
  std::ifstream in("/bin/true", std::ios::binary);
  std::string image((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto loader = image.find("/ld-linux");
  // A statically linked program, or one for another C library, has no such loader name to change,
  // so the test is skipped there.
  if (loader == std::string::npos) GTEST_SKIP() << "/bin/true names no ld-linux loader";
  // Both names have nine characters. The length must stay the same, or the offsets inside the ELF
  // file would no longer fit.
  image.replace(loader, 9, "/ld-nones");
  files.Write("TB57.EXE", image, 0755);
  // For a missing loader the kernel gives the same error as for a missing file, although the
  // program is there; the starter has to tell the two apart.
  EXPECT_EQ(starter.Open(files.Dir(), "TB57.exe"), StartNoRunner);
  EXPECT_EQ(starter.FailureText(), "TB57.EXE needs a loader or library that is not installed");
}

TEST_F(StarterTest, AMissingFolderIsReportedAsSuch) {
  EXPECT_EQ(starter.Open(files.Dir() + "gone/", "TB57.exe"), StartNoFolder);
  // A path that exists but is a plain file counts as no folder too.
  files.Write("plain", "not a folder");
  EXPECT_EQ(starter.Open(files.Dir() + "plain/", "TB57.exe"), StartNoFolder);
}

TEST_F(StarterTest, AFileOpenForWritingIsBusy) {
  const std::string path = files.Write("TB57.EXE", "#!/bin/sh\nexit 0\n");
  // Linux refuses to execute a file that is open for writing, so this descriptor stays open until
  // after the start. Appending leaves the content as it was.
  const int writer = open(path.c_str(), O_WRONLY | O_APPEND);
  ASSERT_GE(writer, 0);
  EXPECT_EQ(starter.Open(files.Dir(), "TB57.exe"), StartFileBusy);
  close(writer);
}

TEST_F(StarterTest, AWindowsProgramRunsThroughTheRunnerInItsFolder) {
  // The explicit length keeps the zero byte, at which a plain literal would end.
  const std::string program = files.Write("Cy51.EXE", std::string("MZ\x90\x00", 4) + "PE image", 0644);
  runner = files.WriteRecorder("runner.sh");
  ASSERT_EQ(starter.Open(files.Dir(), "CY51.exe"), Started);
  EXPECT_EQ(Reap(), 0);
  const std::string marker = files.Marker();
  // The runner gets the full path as its one argument, spelled as on disk, Cy51.EXE, not as asked
  // for.
  EXPECT_EQ(Field(marker, "args"), program);
  EXPECT_EQ(Field(marker, "cwd") + "/", fs::canonical(files.Dir()).string() + "/");
}

TEST_F(StarterTest, TheRunnerIsLookedUpOnTheSearchPathAtEachStart) {
  files.Write("CY51.EXE", "MZ", 0644);
  ProgramFiles bin;
  bin.WriteRecorder("fakewine");
  // fakewine lies in bin, which is named in the PATH given to the starter and not in the
  // launcher's own. The usual folders follow because the recorder script calls cut, ls and mv.
  PosixProgramStarter s([this] { return runner; }, {"PATH=" + bin.Dir() + ":" + getenv("PATH")});
  runner = "";
  EXPECT_EQ(s.Open(files.Dir(), "CY51.exe"), StartNoRunner);
  EXPECT_NE(s.FailureText(), "");
  // The same starter is used again after the failure, so the runner's name must be read at each
  // start and not kept from the first.
  runner = "fakewine";
  ASSERT_EQ(s.Open(files.Dir(), "CY51.exe"), Started);
  EXPECT_EQ(s.FailureText(), "");  // a start clears the failure before it
  EXPECT_EQ(ReapLast(s), 0);
  EXPECT_EQ(Field(bin.Marker(), "args"), files.Dir() + "CY51.EXE");
}

// The launcher changes its own environment for Qt after it has taken a copy for programs.
TEST_F(StarterTest, ProgramsGetTheEnvironmentTheStarterWasGiven) {
  files.Write("CY51.EXE", "MZ", 0644);
  files.WriteRecorder("TB57.EXE");
  const std::string runnerPath = files.WriteRecorder("runner.sh");
  const char* own = getenv("QT_ENABLE_HIGHDPI_SCALING");
  // Copied because a later setenv or unsetenv may change the text that getenv points to.
  const std::string saved = own ? own : "";
  unsetenv("QT_ENABLE_HIGHDPI_SCALING");
  PosixProgramStarter s([&] { return runnerPath; }, {"PATH=/usr/bin:/bin", "ZARN_GIVEN=yes"});
  // Set in the launcher after the starter was made. A program that reported 0 here would have
  // inherited the launcher's current environment.
  setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);
  // TB57 is a script started directly and CY51 goes through the runner, so both ways of starting
  // are covered.
  for (const char* file : {"TB57.exe", "CY51.exe"}) {
    SCOPED_TRACE(file);
    // Removes the marker of the round before, which could otherwise pass for the result of this
    // one.
    fs::remove(files.Dir() + "marker");
    ASSERT_EQ(s.Open(files.Dir(), file), Started);
    EXPECT_EQ(ReapLast(s), 0);
    EXPECT_EQ(Field(files.Marker(), "given"), "yes");
    EXPECT_EQ(Field(files.Marker(), "qt"), "unset");
  }
  // A variable that was not set before is removed again, not left behind as an empty one.
  if (own) setenv("QT_ENABLE_HIGHDPI_SCALING", saved.c_str(), 1);
  else unsetenv("QT_ENABLE_HIGHDPI_SCALING");
}

// The child starts in the program folder, so the runner is found and run from there,
// wherever the launcher itself was started.
TEST_F(StarterTest, ARelativeRunnerPathIsTakenFromTheProgramFolder) {
  const std::string program = files.Write("CY51.EXE", "MZ", 0644);
  fs::create_directory(files.Dir() + "tools");
  files.WriteRecorder("tools/run.sh");
  ProgramFiles elsewhere;
  for (const char* path : {"tools/run.sh", "./tools/run.sh"}) {
    SCOPED_TRACE(path);
    fs::remove(files.Dir() + "marker");
    runner = path;
    // The launcher stands in an unrelated folder that has no tools/run.sh, so resolving the path
    // from there would fail.
    ASSERT_EQ(InFolder(elsewhere.Dir(), [&] { return starter.Open(files.Dir(), "CY51.exe"); }), Started);
    EXPECT_EQ(Reap(), 0);
    EXPECT_EQ(Field(files.Marker(), "args"), program);
  }
}

// ".", "bin" or an empty entry would find a runner by the launcher's current folder and
// start whatever the program folder holds under that name.
TEST_F(StarterTest, RelativeSearchPathEntriesAreSkipped) {
  files.Write("CY51.EXE", "MZ", 0644);
  ProgramFiles elsewhere;
  // Both folders hold a recorder directly and in bin, so each relative entry would find one,
  // whichever folder it was read from.
  for (const ProgramFiles* folder : {&files, &elsewhere}) {
    fs::create_directory(folder->Dir() + "bin");
    folder->WriteRecorder("fakewine");
    folder->WriteRecorder("bin/fakewine");
  }
  // Splits into a dot, bin and two empty entries. An empty PATH entry traditionally means the
  // current folder.
  PosixProgramStarter s([] { return std::string("fakewine"); }, {"PATH=.:bin::"});
  EXPECT_EQ(InFolder(elsewhere.Dir(), [&] { return s.Open(files.Dir(), "CY51.exe"); }), StartNoRunner);
  EXPECT_FALSE(s.LastChild().has_value());
  EXPECT_FALSE(fs::exists(files.Dir() + "marker"));
  EXPECT_FALSE(fs::exists(elsewhere.Dir() + "marker"));
}

// Run in a child process that gives up root and may then start no process at all.
TEST_F(StarterTest, TheProcessLimitCountsAsOutOfMemory) {
  files.Write("TB57.EXE", "#!/bin/sh\nexit 0\n");
  // The limit and the loss of root cannot be undone by the process that takes them on, so a child
  // is spent on them.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Root is exempt from the process limit, so it is given up first. The group goes before the
    // user, because afterwards the right to change it is gone. Status 100 or 101 marks a failed
    // preparation rather than a result of Open.
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
    const rlimit none{0, 0};
    if (setrlimit(RLIMIT_NPROC, &none) != 0) _exit(101);
    PosixProgramStarter limited([] { return std::string(); });
    // The result travels back as the exit status, which holds 0 to 255. _exit skips the exit
    // handlers and buffered output that the child has copied from the test program.
    _exit(limited.Open(files.Dir(), "TB57.exe"));
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), StartOutOfMemory);
}

}  // namespace

// The desktop's startup id was meant for the launcher; a program that inherited it would
// end the launcher's start-up feedback or take its activation.
TEST(Environment, WithoutVariablesRemovesExactlyTheNamedOnes) {
  // DESKTOP_STARTUP_IDS begins with one of the removed names but must stay, so a name has to match
  // in full up to the equals sign. The variables that are kept stay in their order.
  const Environment given = {"PATH=/bin", "DESKTOP_STARTUP_ID=x_TIME1", "DESKTOP_STARTUP_IDS=keep",
                             "XDG_ACTIVATION_TOKEN=t", "HOME=/root"};
  EXPECT_EQ(WithoutVariables(given, {"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"}),
            (Environment{"PATH=/bin", "DESKTOP_STARTUP_IDS=keep", "HOME=/root"}));
}
