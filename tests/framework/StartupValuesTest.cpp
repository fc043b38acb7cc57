/*
 * Checks what the program works out as it starts: the parts of its own path, the platform, the
 * files in its folder, the settings file and the stored window position. The plain tests call one
 * function or class on files written to a temporary folder. The WindowPosition tests run the whole
 * chain: an .ini text is written, the folder is loaded, and the system object moves the form or
 * leaves it alone. The loaded folder and its settings are global, so tests that load one unload it
 * at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FakeUserMsg.h"
#include "SystemFixture.h"
#include "TempFolder.h"
#include "dialogs/UserMsg.h"
#include "framework/IniFile.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramStart.h"
#include "framework/ProgramValues.h"
#include "framework/StartupMessages.h"

using namespace zarn;

TEST(SplitProgramPath, SplitsFolderNameAndAtMostThreeLettersOfExtension) {
  // The extension is cut to three letters, and when it was longer the dot stays with the name:
  // LAUNCH.EXEC gives "LAUNCH." and "EXE", the last C being dropped. Without a dot the extension
  // is empty. Dir keeps its closing separator, so Dir and a file name can simply be joined.
  const struct {
    const char *path, *dir, *name, *ext;
  } cases[] = {
      {"/RAIL/LAUNCH.EXE", "/RAIL/", "LAUNCH", "EXE"},
      {"/RAIL/LAUNCH.EXEC", "/RAIL/", "LAUNCH.", "EXE"},
      {"/RAIL/POMERAL", "/RAIL/", "POMERAL", ""},
      {"/opt/Rail Sims/pomeral", "/opt/Rail Sims/", "pomeral", ""},
#ifdef _WIN32
      {"D:\\RAIL\\LAUNCH.EXEC", "D:\\RAIL\\", "LAUNCH.", "EXE"},
      {"C:\\Rail Sims/POMERAL.EXE", "C:\\Rail Sims/", "POMERAL", "EXE"},
      {"C:LAUNCH.EXE", "C:", "LAUNCH", "EXE"},
#else
      {"/RAIL/A\\B.EXE", "/RAIL/", "A\\B", "EXE"},  // a backslash is part of a name here
#endif
  };
  for (const auto& c : cases) {
    const auto parts = SplitProgramPath(c.path);
    EXPECT_EQ(parts.Dir, c.dir) << c.path;
    EXPECT_EQ(parts.Name, c.name) << c.path;
    EXPECT_EQ(parts.Ext, c.ext) << c.path;
  }
}

TEST(DetectPlatform, ModernOrUnknownKernelsCountAsModern) {
  // The answer is both returned and stored in the global IsNTPlatform, which later code reads;
  // both must agree.
  EXPECT_TRUE(DetectPlatform(6u));
  EXPECT_TRUE(IsNTPlatform);
  EXPECT_FALSE(DetectPlatform(4u));
  EXPECT_FALSE(IsNTPlatform);
  EXPECT_TRUE(DetectPlatform(std::nullopt));
}

TEST(ProgramFolder, MatchesNamesCaseBlindPreferringTheExactSpelling) {
  TempFolder folder;
  folder.Write("tb57.exe", "");
  folder.Write("Zarn.ttf", "");
  std::filesystem::create_directory(folder.Dir() + "CY51.EXE");  // a folder is no file
  const ProgramFolder listing(folder.Dir());
  EXPECT_EQ(listing.Find("TB57.EXE"), folder.Dir() + "tb57.exe");
  EXPECT_EQ(listing.Find("ZARN.TTF"), folder.Dir() + "Zarn.ttf");
  EXPECT_FALSE(listing.Contains("CY51.EXE"));
  // The whole name must match, extension included; only the case of letters is forgiven.
  EXPECT_FALSE(listing.Contains("TB57"));
  folder.Write("TB57.EXE", "");
  // Only a case-sensitive file system holds both spellings; elsewhere the file keeps its own.
  const bool both = !std::filesystem::equivalent(folder.Dir() + "tb57.exe", folder.Dir() + "TB57.EXE");
  // A new listing is taken here, now that the second spelling has been written.
  EXPECT_EQ(ProgramFolder(folder.Dir()).Find("TB57.EXE"), folder.Dir() + (both ? "TB57.EXE" : "tb57.exe"));
  // A folder that does not exist gives an empty listing, not an exception.
  EXPECT_FALSE(ProgramFolder(folder.Dir() + "missing/").Contains("TB57.EXE"));
}

TEST(IniFile, ReadsIntegersCaseBlindWithZeroForAnythingElse) {
  TempFolder folder;
  // The text mixes line endings, letter case and blanks around keys and values on purpose. OrgW
  // also stands in [OTHER] with 7, which would show up if sections were not kept apart.
  const auto path = folder.Write("ZARN.INI",
                                 "; settings\n[Launch]\r\norgw = 1920\r\nG_L=-100\nG_T= 50 \nG_H=abc\n"
                                 "G_X=12x\n\n[OTHER]\nOrgW=7\n");
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("LAUNCH", "OrgW", 0), 1920);
  EXPECT_EQ(ini.ReadInteger("launch", "G_L", 0), -100);
  EXPECT_EQ(ini.ReadInteger("LAUNCH", "G_T", 0), 50);
  EXPECT_EQ(ini.ReadInteger("LAUNCH", "G_H", 0), 0);
  // A number with anything after it is no number: 12x gives 0, not 12.
  EXPECT_EQ(ini.ReadInteger("LAUNCH", "G_X", 0), 0);
  EXPECT_EQ(ini.ReadInteger("LAUNCH", "Missing", 0), 0);
  EXPECT_EQ(ini.ReadInteger("NOSECTION", "OrgW", 0), 0);
  // An absent file reads like an empty one, unlike a file that is there but broken.
  EXPECT_EQ(IniFile(folder.Dir() + "absent.ini").ReadInteger("LAUNCH", "OrgW", 0), 0);
}

TEST(IniFile, ReadsFilesThatOtherEditorsWrite) {
  // In each case the header line carries something besides [LAUNCH]. If it were not recognised,
  // OrgW would belong to no known section and read as 0.
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"UTF-8 byte-order mark", "\xEF\xBB\xBF[LAUNCH]\r\nOrgW=1920\r\n"},
      {"comment after the header", "[LAUNCH] ; stored by hand\nOrgW=1920\n"},
      {"hash comment after the header", "[LAUNCH]\t# note\nOrgW=1920\n"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    EXPECT_EQ(IniFile(folder.Write("ZARN.INI", c.content)).ReadInteger("LAUNCH", "OrgW", 0), 1920) << c.what;
  }
}

TEST(IniFile, AtMostOneSignBeforeTheDigits) {
  TempFolder folder;
  // Reading past a plus and then parsing a signed number would turn +-5 into -5, so the mixed
  // pairs are tried in both orders. A sign without digits is 0 as well.
  const IniFile ini(folder.Write("ZARN.INI", "[A]\nPlus=+5\nMinus=-5\nPlusMinus=+-5\nMinusPlus=-+5\nPlusPlus=++5\nSign=+\n"));
  const struct {
    const char* key;
    int value;
  } cases[] = {{"Plus", 5}, {"Minus", -5}, {"PlusMinus", 0}, {"MinusPlus", 0}, {"PlusPlus", 0}, {"Sign", 0}};
  for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("A", c.key, 0), c.value) << c.key;
}

TEST(IniFile, ABrokenFileIsAnError) {
  TempFolder folder;
  EXPECT_THROW(IniFile(folder.Write("a.ini", "[LAUNCH\nOrgW=1\n")), IniFileError);
  // After the closing bracket only a comment may follow; a key on the header's line makes the file
  // broken.
  EXPECT_THROW(IniFile(folder.Write("d.ini", "[LAUNCH] OrgW=1\n")), IniFileError);
  // The length is given because a plain literal would end at its first zero byte. The 10
  // characters are the 7 of the first line, the bytes 0 and 1, and the literal's own closing zero.
  EXPECT_THROW(IniFile(folder.Write("b.ini", std::string("OrgW=1\n\0\x01", 10))), IniFileError);
  // A folder under the file's name exists but cannot be read as a file, so it is an error and not
  // an absent file.
  std::filesystem::create_directory(folder.Dir() + "c.ini");
  EXPECT_THROW(IniFile(folder.Dir() + "c.ini"), IniFileError);
}

// Read within a bound that no settings file reaches: a larger file is not read at all.
TEST(IniFile, AFileOverTheBoundIsAnError) {
  TempFolder folder;
  const std::string head = "[LAUNCH]\nOrgW=1920\n";
  // Filled to exactly MaxIniFileSize: the head, one long comment of semicolons and a newline. The
  // filling is valid text, so the one extra byte in over.ini is the only reason for its error.
  const std::string fits = head + std::string(MaxIniFileSize - head.size() - 1, ';') + "\n";
  EXPECT_EQ(IniFile(folder.Write("fits.ini", fits)).ReadInteger("LAUNCH", "OrgW", 0), 1920);
  EXPECT_THROW(IniFile(folder.Write("over.ini", fits + "\n")), IniFileError);
}

// A file that starts with a UTF-8 mark holds UTF-8: its texts come in the program's 8-bit set,
// with '?' for what that lacks; the bytes of a value stay as they were for paths and commands.
TEST(IniFile, AUtf8MarkedFileGivesItsTextsInTheProgramsSet) {
  TempFolder folder;
  const std::string value = "Gare \xE2\x80\x93 caf\xC3\xA9 \xE2\x86\x92";  // an en dash, an e acute, an arrow
  const IniFile marked(folder.Write("m.ini", "\xEF\xBB\xBF[A]\nT=" + value + "\n"));
  // The three bytes of the en dash become the single byte 96, the two of the e acute become E9,
  // and the arrow, which the set lacks, becomes a question mark.
  EXPECT_EQ(marked.ReadText("A", "T", ""), "Gare \x96 caf\xE9 ?");
  EXPECT_EQ(marked.ReadString("A", "T", ""), value);
  // The default is already in the program's set and comes back untouched; a lone E9 is not valid
  // UTF-8 and would not survive a conversion.
  EXPECT_EQ(marked.ReadText("A", "Absent", "d\xE9"), "d\xE9");
  const IniFile plain(folder.Write("p.ini", "[A]\nT=caf\xE9\n"));
  EXPECT_EQ(plain.ReadText("A", "T", ""), "caf\xE9");
}

// The folder's ZARN.INI is read once: later uses get that reading, a broken file its error,
// until the folder is loaded again.
TEST(ProgramFolder, TheSettingsFileIsReadOnce) {
  TempFolder folder;
  folder.Write("ZARN.INI", "[A]\nK=1\n");
  LoadProgramFolder(folder.Dir());
  EXPECT_EQ(TheSettingsFile().ReadInteger("A", "K", 0), 1);
  folder.Write("ZARN.INI", "[A\n");
  // The file on disk is broken by now, but the first reading still answers.
  EXPECT_EQ(TheSettingsFile().ReadInteger("A", "K", 0), 1);
  // Loading the folder does not throw for a broken settings file; the error comes when the
  // settings are asked for.
  LoadProgramFolder(folder.Dir());
  EXPECT_THROW(TheSettingsFile(), IniFileError);
  folder.Write("ZARN.INI", "[A]\nK=2\n");
  // The error is kept like a good reading: mending the file changes nothing until the next load.
  EXPECT_THROW(TheSettingsFile(), IniFileError);
  LoadProgramFolder(folder.Dir());
  EXPECT_EQ(TheSettingsFile().ReadInteger("A", "K", 0), 2);
  // Leaves no folder loaded for later tests, as the temporary one is about to go.
  LoadProgramFolder("");
}

class WindowPosition : public SystemFixture {
 protected:
  void SetUp() override {
    SystemFixture::SetUp();
    // The stored positions stand in a section with this name, so it must match the [LAUNCH] that
    // the tests write.
    ProgramName = "LAUNCH";
    // The log is static and outlives a test, so messages of an earlier one must be cleared.
    RecordingMsg::Log.clear();
    InstallUserMsgFactory([](Form&) { return std::make_unique<RecordingMsg>(); });
  }
  void TearDown() override {
    InstallUserMsgFactory(nullptr);
    LoadProgramFolder("");
    SystemFixture::TearDown();
  }
  // Runs one start with the given settings; an empty text writes no file at all. Both positions
  // are first set to 7, so a Left() of 7 afterwards shows that the form was not moved.
  bool Restore(const std::string& ini) {
    if (!ini.empty()) folder.Write("zarn.ini", ini);
    LoadProgramFolder(folder.Dir());
    form.LeftPos = form.TopPos = 7;
    return system->RestoreWindowPosition();
  }

  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& shown : RecordingMsg::Log) texts.push_back(shown.Text);
    return texts;
  }

  TempFolder folder;
};

TEST_F(WindowPosition, StoredPositionIsUsedOnlyForTheSameMonitorWidth) {
  EXPECT_TRUE(Restore("[LAUNCH]\nOrgW=1920\nG_L=100\nG_T=50\nG_H=3\n"));
  EXPECT_EQ(form.Left(), 100);
  EXPECT_EQ(form.Top(), 50);
  // The window keeps the 30 rows that the fixture built it with, although G_H says 3.
  EXPECT_EQ(system->ScreenSize().Row, 30);
  EXPECT_FALSE(Restore("[LAUNCH]\nOrgW=1921\nG_L=100\nG_T=50\n"));
  EXPECT_EQ(form.Left(), 7);
}

// A copy that waits to hand over does not stop for the message: it is shown only if the copy
// carries on, and dropped if it hands over.
TEST_F(WindowPosition, TheMessageWaitsWhileHeld) {
  for (const bool carryOn : {true, false}) {
    RecordingMsg::Log.clear();
    // The hold must come before the restore, since that is where the message arises.
    HoldStartupMessages();
    EXPECT_FALSE(Restore("[LAUNCH\nOrgW=1920\n"));
    EXPECT_TRUE(Messages().empty());
    ReleaseStartupMessages(carryOn);
    EXPECT_EQ(Messages().size(), carryOn ? 1u : 0u) << carryOn;
  }
}

TEST_F(WindowPosition, APositionSummingToZeroCountsAsAbsent) {
  EXPECT_FALSE(Restore("[LAUNCH]\nOrgW=1920\nG_L=0\nG_T=0\n"));
  // The two values are added, so 20 and -20 count as absent just like 0 and 0, and without a
  // message.
  EXPECT_FALSE(Restore("[LAUNCH]\nOrgW=1920\nG_L=20\nG_T=-20\n"));
  EXPECT_TRUE(Messages().empty());
}

// The window is 880 x 480 pixels on a 1920 x 1080 desktop.
TEST_F(WindowPosition, APositionOffTheDesktopIsIgnoredLikeAnotherMonitors) {
  // The whole window must fit: 1920 - 880 = 1040 and 1080 - 480 = 600 are the last positions
  // allowed. The largest values would overflow an int if the window's size were added to them, and
  // must be refused all the same.
  const struct {
    const char* left;
    const char* top;
    bool used;
  } cases[] = {
      {"1040", "600", true},        {"1041", "600", false},      {"1040", "601", false},
      {"-1", "50", false},          {"50", "-1", false},         {"5000", "5000", false},
      {"0", "2147483647", false},   {"2147483647", "2147483647", false},
      {"-2147483648", "-2147483648", false},
  };
  for (const auto& c : cases) {
    const std::string ini = std::string("[LAUNCH]\nOrgW=1920\nG_L=") + c.left + "\nG_T=" + c.top + "\n";
    EXPECT_EQ(Restore(ini), c.used) << c.left << "," << c.top;
    EXPECT_EQ(form.Left(), c.used ? std::stoi(c.left) : 7) << c.left << "," << c.top;
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WindowPosition, NoFileMeansNoPosition) {
  // No file is an ordinary first start and stays silent; only a broken one is reported.
  EXPECT_FALSE(Restore(""));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WindowPosition, ABrokenFileIsReportedAndIgnored) {
  EXPECT_FALSE(Restore("[LAUNCH\nOrgW=1920\n"));
  EXPECT_EQ(Messages(), std::vector<std::string>{"Unable to read position from .INI file"});
  EXPECT_EQ(form.Left(), 7);
}
