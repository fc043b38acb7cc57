#include <gtest/gtest.h>

#include <filesystem>

#include "SystemFixture.h"
#include "TempFolder.h"
#include "dialogs/UserMsg.h"
#include "framework/IniFile.h"
#include "framework/ProgramFolder.h"
#include "framework/ProgramValues.h"

TEST(SplitProgramPath, SplitsFolderNameAndAtMostThreeLettersOfExtension) {
  const struct {
    const char *path, *dir, *name, *ext;
  } cases[] = {
      {"/RAIL/LAUNCH.EXE", "/RAIL/", "LAUNCH", "EXE"},
      {"/RAIL/LAUNCH.EXEC", "/RAIL/", "LAUNCH.", "EXE"},
      {"/RAIL/POMERAL", "/RAIL/", "POMERAL", ""},
      {"/opt/Rail Sims/pomeral", "/opt/Rail Sims/", "pomeral", ""},
  };
  for (const auto& c : cases) {
    const auto parts = SplitProgramPath(c.path);
    EXPECT_EQ(parts.Dir, c.dir) << c.path;
    EXPECT_EQ(parts.Name, c.name) << c.path;
    EXPECT_EQ(parts.Ext, c.ext) << c.path;
  }
}

TEST(DetectPlatform, ModernOrUnknownKernelsCountAsModern) {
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
  EXPECT_FALSE(listing.Contains("TB57"));
  folder.Write("TB57.EXE", "");
  EXPECT_EQ(ProgramFolder(folder.Dir()).Find("TB57.EXE"), folder.Dir() + "TB57.EXE");
  EXPECT_FALSE(ProgramFolder(folder.Dir() + "missing/").Contains("TB57.EXE"));
}

TEST(IniFile, ReadsIntegersCaseBlindWithZeroForAnythingElse) {
  TempFolder folder;
  const auto path = folder.Write("ZARN.INI",
                                 "; settings\n[Launch]\r\norgw = 1920\r\nG_L=-100\nG_T= 50 \nG_H=abc\n"
                                 "G_X=12x\n\n[OTHER]\nOrgW=7\n");
  const IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("LAUNCH", "OrgW", 0), 1920);
  EXPECT_EQ(ini.ReadInteger("launch", "G_L", 0), -100);
  EXPECT_EQ(ini.ReadInteger("LAUNCH", "G_T", 0), 50);
  EXPECT_EQ(ini.ReadInteger("LAUNCH", "G_H", 0), 0);
  EXPECT_EQ(ini.ReadInteger("LAUNCH", "G_X", 0), 0);
  EXPECT_EQ(ini.ReadInteger("LAUNCH", "Missing", 0), 0);
  EXPECT_EQ(ini.ReadInteger("NOSECTION", "OrgW", 0), 0);
  EXPECT_EQ(IniFile(folder.Dir() + "absent.ini").ReadInteger("LAUNCH", "OrgW", 0), 0);
}

TEST(IniFile, ABrokenFileIsAnError) {
  TempFolder folder;
  EXPECT_THROW(IniFile(folder.Write("a.ini", "[LAUNCH\nOrgW=1\n")), IniFileError);
  EXPECT_THROW(IniFile(folder.Write("b.ini", std::string("OrgW=1\n\0\x01", 10))), IniFileError);
  std::filesystem::create_directory(folder.Dir() + "c.ini");
  EXPECT_THROW(IniFile(folder.Dir() + "c.ini"), IniFileError);
}

class WindowPosition : public SystemFixture {
 protected:
  void SetUp() override {
    SystemFixture::SetUp();
    ProgramName = "LAUNCH";
    InstallUserMsgFactory([this](Form&) {
      ++messages;
      return nullptr;
    });
  }
  void TearDown() override {
    InstallUserMsgFactory(nullptr);
    LoadProgramFolder("");
    SystemFixture::TearDown();
  }
  bool Restore(const std::string& ini) {
    if (!ini.empty()) folder.Write("zarn.ini", ini);
    LoadProgramFolder(folder.Dir());
    form.LeftPos = form.TopPos = 7;
    return system->RestoreWindowPosition();
  }

  TempFolder folder;
  int messages = 0;
};

TEST_F(WindowPosition, StoredPositionIsUsedOnlyForTheSameMonitorWidth) {
  EXPECT_TRUE(Restore("[LAUNCH]\nOrgW=1920\nG_L=100\nG_T=50\nG_H=3\n"));
  EXPECT_EQ(form.Left(), 100);
  EXPECT_EQ(form.Top(), 50);
  EXPECT_EQ(system->ScreenSize().Row, 30);
  EXPECT_FALSE(Restore("[LAUNCH]\nOrgW=1921\nG_L=100\nG_T=50\n"));
  EXPECT_EQ(form.Left(), 7);
}

TEST_F(WindowPosition, APositionSummingToZeroCountsAsAbsent) {
  EXPECT_FALSE(Restore("[LAUNCH]\nOrgW=1920\nG_L=0\nG_T=0\n"));
  EXPECT_FALSE(Restore("[LAUNCH]\nOrgW=1920\nG_L=20\nG_T=-20\n"));
  EXPECT_EQ(messages, 0);
}

TEST_F(WindowPosition, NoFileMeansNoPosition) {
  EXPECT_FALSE(Restore(""));
  EXPECT_EQ(messages, 0);
}

TEST_F(WindowPosition, ABrokenFileIsReportedAndIgnored) {
  EXPECT_FALSE(Restore("[LAUNCH\nOrgW=1920\n"));
  EXPECT_EQ(messages, 1);
  EXPECT_EQ(form.Left(), 7);
}
