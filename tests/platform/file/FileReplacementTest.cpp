// The careful writer over the real POSIX calls, watched through a recording layer that can also
// make one call fail.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "framework/FileReplacement.h"
#include "platform/linux/file/PosixFileSystem.h"

using namespace zarn;

namespace {

namespace fs = std::filesystem;

// Every call as "Name argument", in order; the call named in failing fails with EIO instead.
class RecordingFileSystem final : public FileSystem {
 public:
  std::vector<std::string> calls;
  std::string failing;

  std::error_code CheckWritable(const std::string& name) override {
    return Call("CheckWritable " + Base(name), [&] { return real_.CheckWritable(name); });
  }
  std::unique_ptr<NewFile> CreateNew(const std::string& name, std::error_code& error) override {
    calls.push_back("CreateNew " + Kind(name));
    auto file = real_.CreateNew(name, error);
    return file ? std::make_unique<RecordingFile>(*this, std::move(file)) : nullptr;
  }
  std::error_code Replace(const std::string& from, const std::string& to) override {
    return Call("Replace " + Kind(from) + " " + Base(to), [&] { return real_.Replace(from, to); });
  }
  std::error_code SyncFolder(const std::string& folder) override {
    return Call("SyncFolder " + Base(folder), [&] { return real_.SyncFolder(folder); });
  }
  void Remove(const std::string& name) override {
    calls.push_back("Remove " + Kind(name));
    real_.Remove(name);
  }
  FileRead ReadRegularFile(const std::string& name, std::size_t limit) override {
    return real_.ReadRegularFile(name, limit);
  }

 private:
  class RecordingFile final : public NewFile {
   public:
    RecordingFile(RecordingFileSystem& owner, std::unique_ptr<NewFile> file) : owner_(owner), file_(std::move(file)) {}
    std::error_code Write(const std::uint8_t* data, std::size_t size) override {
      return owner_.Call("Write", [&] { return file_->Write(data, size); });
    }
    std::error_code TakeAccessOf(const std::string& replaced) override {
      return owner_.Call("TakeAccessOf " + Base(replaced), [&] { return file_->TakeAccessOf(replaced); });
    }
    std::error_code Sync() override { return owner_.Call("Sync", [&] { return file_->Sync(); }); }
    std::error_code Close() override { return owner_.Call("Close", [&] { return file_->Close(); }); }

   private:
    RecordingFileSystem& owner_;
    std::unique_ptr<NewFile> file_;
  };

  // A failing call is not made, but for Close: the descriptor goes whatever close says.
  template <typename Real>
  std::error_code Call(const std::string& call, Real real) {
    calls.push_back(call);
    if (failing.empty() || call.rfind(failing, 0) != 0) return real();
    if (call == "Close") real();
    return std::make_error_code(std::errc::io_error);
  }
  // Names shortened to what the test can know: the temporary file's name is random.
  static std::string Base(const std::string& name) { return fs::path(name).filename().string(); }
  static std::string Kind(const std::string& name) {
    const std::string base = Base(name);
    return base.rfind(".zarn-", 0) == 0 ? "(temporary)" : base;
  }

  PosixFileSystem real_;
};

class FileReplacementTest : public ::testing::Test {
 protected:
  void SetUp() override { InstallFileSystem(&files); }
  void TearDown() override { InstallFileSystem(nullptr); }

  static std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::size_t Entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder.Dir()), {})); }
  bool Save(const std::string& name, const std::string& text, std::string* why = nullptr) {
    return WriteFileReplacing(name, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), why);
  }

  RecordingFileSystem files;
  TempFolder folder;
};

// The bytes reach the disk before the rename publishes them, and the rename before the save ends.
TEST_F(FileReplacementTest, FlushesTheFileBeforeTheRenameAndTheFolderAfter) {
  const std::string target = folder.Dir() + "game.sav";
  const std::string leaf = fs::path(folder.Dir()).parent_path().filename().string();
  ASSERT_TRUE(Save(target, "new"));
  EXPECT_EQ(files.calls, (std::vector<std::string>{"CreateNew (temporary)", "Write", "Sync", "Close",
                                                   "Replace (temporary) game.sav", "SyncFolder " + leaf}));
  // Replacing a file also checks that the user may write it and passes its access on, before the flush.
  files.calls.clear();
  ASSERT_TRUE(Save(target, "newer"));
  EXPECT_EQ(files.calls,
            (std::vector<std::string>{"CheckWritable game.sav", "CreateNew (temporary)", "Write",
                                      "TakeAccessOf game.sav", "Sync", "Close", "Replace (temporary) game.sav",
                                      "SyncFolder " + leaf}));
  EXPECT_EQ(Contents(target), "newer");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplacementTest, AFailureBeforeTheRenameKeepsTheOldFileAndLeavesNoTemporary) {
  const std::string target = folder.Write("game.sav", "old");
  for (const char* step : {"Write", "TakeAccessOf", "Sync", "Close", "Replace"}) {
    files.calls.clear();
    files.failing = step;
    std::string why;
    EXPECT_FALSE(Save(target, "new", &why)) << step;
    EXPECT_EQ(why, "input/output error") << step;
    EXPECT_EQ(files.calls.back(), "Remove (temporary)") << step;
    EXPECT_EQ(Contents(target), "old") << step;
    EXPECT_EQ(Entries(), 1u) << step;
  }
  // The name is already the new file's; the caller still learns that it may not outlive a power cut.
  files.failing = "SyncFolder";
  std::string why;
  EXPECT_FALSE(Save(target, "new", &why));
  EXPECT_EQ(why, "was replaced, but the folder could not be flushed to the disk: input/output error");
  EXPECT_EQ(Contents(target), "new");
}

// "written", or why the save failed.
std::string SaveNew(const std::string& target) {
  std::string why;
  return WriteFileReplacing(target, reinterpret_cast<const std::uint8_t*>("new"), 3, &why) ? "written" : why;
}

// The save run as an ordinary user: root may write any file, so a root test runs it as nobody.
std::string SaveAsUser(const std::string& target, const std::string& folder) {
  if (geteuid() != 0) return SaveNew(target);
  constexpr uid_t nobody = 65534;
  if (chown(folder.c_str(), nobody, nobody) != 0 || chown(target.c_str(), nobody, nobody) != 0) return "chown failed";
  int channel[2];
  if (pipe(channel) != 0) return "pipe failed";
  const pid_t child = fork();
  if (child == 0) {
    const std::string why = setgid(nobody) == 0 && setuid(nobody) == 0 ? SaveNew(target) : "cannot become nobody";
    (void)!write(channel[1], why.data(), why.size());
    _exit(0);
  }
  close(channel[1]);
  std::string why;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) why.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  waitpid(child, nullptr, 0);
  return why;
}

TEST_F(FileReplacementTest, AFileTheUserMayNotWriteIsRefusedWithTheReason) {
  const std::string target = folder.Write("locked.sav", "keep me", 0444);
  fs::permissions(folder.Dir(), fs::perms(0777));
  EXPECT_EQ(SaveAsUser(target, folder.Dir()), "permission denied");
  EXPECT_EQ(Contents(target), "keep me");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(FileReplacementTest, RootReplacingAUsersFileKeepsItsOwnerGroupAndMode) {
  if (geteuid() != 0) GTEST_SKIP() << "only root may give a file to another user";
  const std::string target = folder.Write("theirs.sav", "old", 0640);
  ASSERT_EQ(chown(target.c_str(), 65534, 65534), 0);
  ASSERT_TRUE(Save(target, "new"));
  struct stat status {};
  ASSERT_EQ(stat(target.c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
  EXPECT_EQ(status.st_gid, 65534u);
  EXPECT_EQ(status.st_mode & 07777, 0640u);
  EXPECT_EQ(Contents(target), "new");
}

}  // namespace

// A lock excludes every other lock on the file, another open file in the same process too,
// for as long as it is held; a waiter gives up after its wait. (Processes: the high-score test.)
TEST(PosixFileLockTest, ALockExcludesOthersUntilItIsLetGo) {
  PosixFileSystem files;
  const std::string name = (std::filesystem::path(::testing::TempDir()) / "posix-lock-test.lock").string();
  std::error_code error;
  auto held = files.Lock(name, std::chrono::milliseconds(0), error);
  ASSERT_TRUE(held) << error.message();
  EXPECT_FALSE(files.Lock(name, std::chrono::milliseconds(100), error));
  EXPECT_EQ(error, std::make_error_code(std::errc::resource_unavailable_try_again));
  held.reset();
  EXPECT_TRUE(files.Lock(name, std::chrono::milliseconds(0), error)) << error.message();
  std::filesystem::remove(name);
}
