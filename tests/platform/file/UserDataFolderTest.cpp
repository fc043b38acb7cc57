// The user data folder by the XDG rules: XDG_DATA_HOME when it is an absolute path, else
// ~/.local/share; made, private, when missing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/UserData.h"

using namespace zarn;

namespace {

class UserDataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder per test: ctest runs the tests side by side.
    root_ = std::filesystem::path(::testing::TempDir()) /
            (std::string("user-data-test-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "home");
    Keep("HOME");
    Keep("XDG_DATA_HOME");
    setenv("HOME", (root_ / "home").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : kept_) value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    std::filesystem::remove_all(root_);
  }
  void Keep(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }

  std::filesystem::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

TEST_F(UserDataFolderTest, FollowsXdgDataHomeAndMakesThePrivateFolder) {
  const std::string data = (root_ / "data").string();
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  EXPECT_EQ(UserDataFolder("MarshLoop"), data + "/MarshLoop/");
  struct stat status {};
  ASSERT_EQ(stat((data + "/MarshLoop").c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  EXPECT_EQ(UserDataFolder("MarshLoop"), data + "/MarshLoop/");  // there already
}

TEST_F(UserDataFolderTest, AnUnsetEmptyOrRelativeXdgDataHomeMeansTheHomesLocalShare) {
  const std::string expected = (root_ / "home").string() + "/.local/share/MarshLoop/";
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/data"}) {
    value ? setenv("XDG_DATA_HOME", value, 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(UserDataFolder("MarshLoop"), expected) << (value ? value : "unset");
  }
}

// A relative HOME names no place: the folder is never made under the current folder, but
// under the home the user database gives, or under XDG_DATA_HOME when that is absolute.
TEST_F(UserDataFolderTest, ARelativeHomeIsRefusedForTheUsersOwnHome) {
  const std::filesystem::path kept = std::filesystem::current_path();
  std::filesystem::current_path(root_);
  setenv("HOME", "rel", 1);
  const std::string data = (root_ / "data").string();
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  EXPECT_EQ(UserDataFolder("MarshLoop"), data + "/MarshLoop/");
  unsetenv("XDG_DATA_HOME");
  const std::string application = "pomeral-user-data-test";
  const std::string folder = UserDataFolder(application);
  std::filesystem::current_path(kept);
  EXPECT_FALSE(std::filesystem::exists(root_ / "rel"));
  if (!folder.empty()) {  // the user database's home, absolute
    EXPECT_EQ(folder.front(), '/') << folder;
    EXPECT_TRUE(folder.ends_with("/.local/share/" + application + "/")) << folder;
    std::filesystem::remove(folder);
  }
}

TEST_F(UserDataFolderTest, AFileInTheWayGivesNoFolder) {
  const std::string data = (root_ / "data").string();
  setenv("XDG_DATA_HOME", data.c_str(), 1);
  std::filesystem::create_directories(data);
  FILE* file = std::fopen((data + "/MarshLoop").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_EQ(UserDataFolder("MarshLoop"), "");
}

}  // namespace
