#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "TempFolder.h"
#include "platform/file/FileStream.h"

namespace {

TEST(FileStream, FullDeviceIsAWriteError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TFileStream full("/dev/full", TFileStream::Mode::Create);
  EXPECT_THROW(full.Write("x", 1), EStreamWriteError);
}

TEST(FileStream, ReadsAWholeFileAndNamesOneThatIsMissing) {
  TempFolder folder;
  const std::string bytes(70000, '\x7F');
  EXPECT_EQ(ReadWholeFile(folder.Write("big", bytes)), std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  try {
    ReadWholeFile(folder.Dir() + "none");
    ADD_FAILURE();
  } catch (const EStreamError& e) {
    EXPECT_NE(std::string(e.what()).find("none: No such file"), std::string::npos) << e.what();
  }
}

}  // namespace
