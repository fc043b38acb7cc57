// The menu's settings in ZARN.INI.
#include <gtest/gtest.h>

#include "MenuFixture.h"

using namespace zarn;

namespace {

class MenuSettingsTest : public MenuFixture {
 protected:
  // The file is written before the folder is loaded and the settings are read last, so each call
  // sees the content just given.
  void Load(const std::string& name, const std::string& content) {
    folder.Write(name, content);
    LoadProgramFolder(ProgramDir);
    LoadMenuSettings();
  }
};

TEST_F(MenuSettingsTest, AreReadFromTheProgramsSectionOfAnyCaseOfZarnIni) {
  // The file name, section and key differ in case from the other test's, and the same key under
  // [OTHER] comes first but must not win.
  Load("zarn.ini",
       "[OTHER]\nMakerWebAddress=https://wrong.invalid/\n"
       "[Pomeral]\nmakerwebaddress = https://trains.example/order\nWindowsProgramRunner=/opt/wine/bin/wine\n");
  EXPECT_EQ(MakerWebAddress, "https://trains.example/order");
  EXPECT_EQ(WindowsProgramRunner, "/opt/wine/bin/wine");
}

TEST_F(MenuSettingsTest, AMissingOrBrokenFileKeepsTheDefaults) {
  LoadProgramFolder(ProgramDir);
  LoadMenuSettings();
  EXPECT_EQ(MakerWebAddress, DefaultMakerWebAddress);
  EXPECT_EQ(WindowsProgramRunner, "wine");

  // One line without an equals sign discards the whole file, even the valid address above it.
  Load("ZARN.INI", "[POMERAL]\nMakerWebAddress=https://trains.example/\nthis line is no setting\n");
  EXPECT_EQ(MakerWebAddress, DefaultMakerWebAddress);
  EXPECT_EQ(WindowsProgramRunner, "wine");
  EXPECT_TRUE(app.Informations.empty());
}

}  // namespace
