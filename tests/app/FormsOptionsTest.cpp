// The zarn-forms command line, and the command's answers that need no display.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "app/zarn_forms/FormsOptions.h"

namespace {

using Args = std::vector<std::string>;

TEST(FormsOptions, EachFormTakesItsArguments) {
  const FormsCommand berth = ParseFormsOptions({"berth", "A12,a15,B01", "--preset", "A1"});
  EXPECT_EQ(berth.kind, FormKind::Berth);
  EXPECT_EQ(berth.berths, (Args{"A12", "a15", "B01"}));
  EXPECT_EQ(berth.preset, "A1");
  // Without --preset the field tests as false, which keeps "not given" apart from any text.
  EXPECT_FALSE(ParseFormsOptions({"berth", "A"}).preset);

  // The prompt stands between two options, and --right comes before --left, so neither order nor
  // position may matter.
  const FormsCommand query = ParseFormsOptions({"query", "--right", "No", "Save it?", "--left", "Yes"});
  EXPECT_EQ(query.kind, FormKind::Query);
  EXPECT_EQ(query.prompt, "Save it?");
  EXPECT_EQ(query.left, "Yes");
  EXPECT_EQ(query.right, "No");
  // After a bare -- the next word is taken as the prompt even when it is spelled like an option.
  EXPECT_EQ(ParseFormsOptions({"query", "--", "--left"}).prompt, "--left");

  const FormsCommand list = ParseFormsOptions({"list", "notes.txt", "--heading", "Trains"});
  EXPECT_EQ(list.kind, FormKind::List);
  EXPECT_EQ(list.file, "notes.txt");
  EXPECT_EQ(list.heading, "Trains");
  EXPECT_FALSE(ParseFormsOptions({"list"}).file);

  // Texts become the forms' Windows-1252; captions the query dialog would leave blank get words.
  EXPECT_EQ(ParseFormsOptions({"berth", "\xC3\x84\xC3\x96\xC3\x9C,\xE2\x82\xAC" "1"}).berths,
            (Args{"\xC4\xD6\xDC", "\x80" "1"}));  // ÄÖÜ and €1
  // Three characters, but five bytes in UTF-8 (2 + 1 + 2): the limit of three has to count
  // characters, not input bytes.
  EXPECT_EQ(ParseFormsOptions({"berth", "A", "--preset", "\xC3\xA4" "1\xC3\xA4"}).preset, "\xE4" "1\xE4");
  // The literal is split because a hex escape takes in every hex digit that follows; unsplit, the
  // d would become part of \xBC.
  const FormsCommand plain = ParseFormsOptions({"query", "S\xC3\xBC" "d?"});
  EXPECT_EQ(plain.prompt, "S\xFC" "d?");
  EXPECT_EQ(plain.left, "Yes");
  EXPECT_EQ(plain.right, "No");
  EXPECT_EQ(ParseFormsOptions({"list", "--heading", "\xE2\x80\x93"}).heading, "\x96");

  // The berth list is missing here, so the request for help has to win over the check for required
  // arguments.
  EXPECT_TRUE(ParseFormsOptions({"berth", "--help"}).help);
  EXPECT_TRUE(ParseFormsOptions({"-h"}).help);
}

// The messages quote an argument as it was typed, in UTF-8, and not as converted, even where its
// bytes are not valid UTF-8.
TEST(FormsOptions, BadCommandLinesSayWhatIsWrong) {
  const struct {
    Args args;
    const char* message;
  } cases[] = {
      {{}, "no form given: berth, query or list"},
      {{"dialog"}, "unknown form \"dialog\": berth, query or list"},
      {{"berth"}, "missing berth list, such as A12,A15,B01"},
      {{"berth", "A12,,B01"}, "berth list \"A12,,B01\" has an empty code"},
      {{"berth", "A12,"}, "berth list \"A12,\" has an empty code"},
      {{"berth", "A123"}, "berth code \"A123\" is longer than three characters"},
      {{"berth", "\xC3\x84\xC3\x96\xC3\x9CX"}, "berth code \"\xC3\x84\xC3\x96\xC3\x9CX\" is longer than three characters"},
      {{"berth", "A12,B\xE2\x86\x92"}, "berth code \"B\xE2\x86\x92\" has \"\xE2\x86\x92\", which is not a Windows-1252 character"},
      {{"berth", "A\xFF"}, "berth code \"A\xFF\" is not UTF-8 text"},
      {{"berth", "A12", "--preset", "\xC3\xA4" "1\xC3\xA4X"}, "--preset \"\xC3\xA4" "1\xC3\xA4X\" is longer than three characters"},
      {{"query", "Go \xF0\x9F\x9A\x82?"}, "prompt \"Go \xF0\x9F\x9A\x82?\" has \"\xF0\x9F\x9A\x82\", which is not a Windows-1252 character"},
      {{"query", "Go?", "--left", "\xE2\x9C\x93"}, "--left \"\xE2\x9C\x93\" has \"\xE2\x9C\x93\", which is not a Windows-1252 character"},
      {{"berth", "A12", "--preset", "A123"}, "--preset \"A123\" is longer than three characters"},
      {{"berth", "A12", "--preset"}, "--preset needs a value"},
      {{"berth", "A12", "--left", "x"}, "unknown option --left for the berth form"},
      {{"query"}, "missing prompt text"},
      {{"query", "one", "two"}, "unexpected argument \"two\""},
      {{"list", "a", "b"}, "unexpected argument \"b\""},
  };
  for (const auto& c : cases) {
    try {
      ParseFormsOptions(c.args);
      // Reached only when the parser accepts the arguments. An exception of another type passes
      // the handler below and fails the test through gtest.
      ADD_FAILURE() << c.message;
    } catch (const FormsOptionError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// A berth line is the number, a space and the text, and the space stays when the text is empty; a
// query line is the number alone, whatever text is passed.
TEST(FormsOptions, ResultLine) {
  EXPECT_EQ(FormsResultLine(FormKind::Berth, 1, "A15"), "1 A15");
  EXPECT_EQ(FormsResultLine(FormKind::Berth, 2, ""), "2 ");
  EXPECT_EQ(FormsResultLine(FormKind::Query, 6, "ignored"), "6");
}

// The status is -1 when the shell did not exit normally.
struct Result {
  int status;
  std::string out, err;
};

// Runs the built command through the shell and reads back what it wrote. Both strings go into the
// line unquoted, so a caller must quote what the shell would split, and env may be a whole prefix
// command such as env -u DISPLAY. The next run in the same folder overwrites the two output files.
Result RunCommand(const TempFolder& folder, const std::string& args, const std::string& env = "") {
  const std::string out = folder.Dir() + "stdout", err = folder.Dir() + "stderr";
  // Input comes from /dev/null, so the command can never sit waiting on the terminal of whoever
  // runs the tests.
  const std::string line = env + " " + ZARN_FORMS_PATH + " " + args + " >" + out + " 2>" + err + " </dev/null";
  const int raw = std::system(line.c_str());
  const auto read = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  // std::system gives a wait status, not the exit status: on Linux an exit with 2 comes back as
  // 512, which the macros take apart.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(out), read(err)};
}

TEST(ZarnFormsCommand, HelpUsageErrorsAndFailures) {
  TempFolder folder;
  const Result help = RunCommand(folder, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, FormsHelpText());

  // Status 2 means that the command line was refused; status 1, further down, that it was
  // understood but the work failed.
  const Result usage = RunCommand(folder, "berth");
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.err, "zarn-forms: missing berth list, such as A12,A15,B01\nTry \"zarn-forms --help\".\n");
  EXPECT_EQ(usage.out, "");

  const Result missing = RunCommand(folder, "list " + folder.Dir() + "none.txt");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "zarn-forms: cannot read " + folder.Dir() + "none.txt: no such file\n");

  // Without a display that can be reached: a message of its own and status 1, not Qt's abort.
  for (const auto& [env, message] : {
           // Each prefix removes the display variables that the test run itself may have
           // inherited, so the outcome does not depend on the desktop. Only this element is
           // spelled std::pair: it fixes the list's element type, and the braced ones after it
           // convert to it.
           std::pair{"env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM", "no display (DISPLAY is not set)"},
           {"env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:64999", "the display :64999 cannot be reached"},
           {"env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY=:64999", "the display :64999 cannot be reached"},
       }) {
    // The berth list is valid, so parsing succeeds and the failure can only come from opening the
    // display. The inner quotes are for the shell.
    const Result noDisplay = RunCommand(folder, "berth \"\xC3\x84\xC3\x96\xC3\x9C\"", env);
    EXPECT_EQ(noDisplay.status, 1) << env;
    EXPECT_EQ(noDisplay.err, std::string("zarn-forms: cannot show the form: ") + message + "\n");
  }
}

}  // namespace
