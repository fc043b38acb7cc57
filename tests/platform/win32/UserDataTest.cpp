// The user data folder on Windows: the user's roaming application data, the folder made.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "framework/UserData.h"

using namespace zarn;

TEST(UserDataFolder, IsTheApplicationsFolderInTheRoamingApplicationDataAndIsMade) {
  const char* appData = std::getenv("APPDATA");
  ASSERT_NE(appData, nullptr);
  const std::string folder = UserDataFolder("PomeralUserDataTest");
  EXPECT_EQ(folder, std::string(appData) + "\\PomeralUserDataTest\\");
  const DWORD attributes = GetFileAttributesA(folder.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
  EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(UserDataFolder("PomeralUserDataTest"), folder);  // there already
  RemoveDirectoryA(folder.c_str());
  EXPECT_EQ(UserDataFolder(""), "");
}
