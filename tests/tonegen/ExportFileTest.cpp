#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/tonegen/ToneGenFixture.h"

namespace {

namespace fs = std::filesystem;

class ExportFileTest : public ToneGenTest {
 protected:
  void SetUp() override {
    ToneGenTest::SetUp();
    dir = fs::temp_directory_path() / ("tonegen_export_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::remove_all(dir);
    ToneGenTest::TearDown();
  }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir;
};

TEST_F(ExportFileTest, WithoutAnImageNothingIsWritten) {
  EXPECT_FALSE(Tone().ExportFile((dir / "a.wav").string()));
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ExportFileTest, WritesTheWholeImageUnderTheGivenName) {
  TToneGen& t = Tone();
  t.SetQuality(TTGQuality::tgLoQ);
  t.SetDuration(15);
  ASSERT_TRUE(t.Prepare());
  const fs::path target = dir / "tone";  // no extension is added
  std::ofstream(target) << "an older file";
  ASSERT_TRUE(t.ExportFile(target.string()));
  const std::string bytes = Contents(target);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(t.WaveImageSize()));
  EXPECT_EQ(bytes, std::string(reinterpret_cast<const char*>(t.GetDataBuffer()), bytes.size()));
  EXPECT_EQ(U32(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 4), bytes.size() - 40);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ExportFileTest, AFailedExportLeavesTheExistingFile) {
  TToneGen& t = Tone();
  t.SetDuration(1000);
  ASSERT_TRUE(t.Prepare());
  const fs::path target = dir / "tone.wav";
  std::ofstream(target) << "keep me";
  // A file size limit makes the write come up short.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool written = t.ExportFile(target.string());
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(Contents(target), "keep me");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ExportFileTest, ANameThatCannotBeWrittenGivesFalse) {
  TToneGen& t = Tone();
  ASSERT_TRUE(t.Prepare());
  EXPECT_FALSE(t.ExportFile((dir / "missing" / "a.wav").string()));
  fs::create_directory(dir / "taken");
  EXPECT_FALSE(t.ExportFile((dir / "taken").string()));
  EXPECT_TRUE(fs::is_directory(dir / "taken"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

}  // namespace
