// The single-instance files: their names per user and display, the private folder they
// live in, and the lock that marks the running copy.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "platform/instance/InstanceLock.h"
#include "platform/instance/InstanceNames.h"
#include "platform/instance/PrivateFolder.h"

extern char** environ;

TEST(InstanceNames, OneUserOnOneDisplaySharesThem) {
  const auto name = [](unsigned user, const char* system, const char* display) {
    return InstanceBaseName(user, {system, display});
  };
  EXPECT_EQ(name(1000, "x11", ":0"), "pomeral-multi-instance-control-1000-x11-_0");
  EXPECT_EQ(name(1000, "x11", ":0.0"), name(1000, "x11", ":0"));  // the screen does not matter
  EXPECT_EQ(name(1000, "x11", "host:10.1"), name(1000, "x11", "host:10"));

  const std::set<std::string> distinct = {
      name(1000, "x11", ":0"),       name(1000, "x11", ":1"),         name(1001, "x11", ":0"),
      name(1000, "wayland", "wayland-0"), name(1000, "wayland", "wayland-1"), name(1000, "x11", "host:0")};
  EXPECT_EQ(distinct.size(), 6u);
}

TEST(InstanceNames, StayPlainFileNamesOfBoundedLength) {
  for (const std::string& display : {std::string("../../etc/x:0"), std::string(300, 'w'), std::string("a b\n")}) {
    const std::string base = InstanceBaseName(0, {"wayland", display});
    EXPECT_EQ(base.find('/'), std::string::npos) << base;
    EXPECT_EQ(base.find(' '), std::string::npos) << base;
    EXPECT_LE(base.size(), 90u) << base;
  }
  EXPECT_NE(InstanceBaseName(0, {"wayland", std::string(300, 'w')}),
            InstanceBaseName(0, {"wayland", std::string(301, 'w')}));
  const auto paths = InstancePathsIn("/run/user/7", 7, {"x11", ":3"});
  EXPECT_EQ(paths.Lock, "/run/user/7/pomeral-multi-instance-control-7-x11-_3.lock");
  EXPECT_EQ(paths.Socket, "/run/user/7/pomeral-multi-instance-control-7-x11-_3.socket");
}

class PrivateFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_)
      value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
  }
  std::string Make(const std::string& name, int mode) {
    const std::string path = folder.Dir() + name;
    mkdir(path.c_str(), 0700);
    chmod(path.c_str(), mode);
    return path;
  }
  TempFolder folder;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PrivateFolder, OnlyAFolderOfTheUsersOwnThatNobodyElseMayEnterCounts) {
  EXPECT_TRUE(IsPrivateFolder(Make("private", 0700)));
  EXPECT_FALSE(IsPrivateFolder(Make("shared", 0755)));
  EXPECT_FALSE(IsPrivateFolder(Make("group", 0710)));
  std::filesystem::create_directory_symlink(folder.Dir() + "private", folder.Dir() + "link");
  EXPECT_FALSE(IsPrivateFolder(folder.Dir() + "link"));
  EXPECT_FALSE(IsPrivateFolder(folder.Write("file", "", 0600)));
  EXPECT_FALSE(IsPrivateFolder(folder.Dir() + "missing"));
}

TEST_F(PrivateFolder, RuntimeFolderOrAPrivateOneMadeInTheTemporaryFolder) {
  const std::string runtime = Make("runtime", 0700);
  const std::string temp = Make("temp", 0755);
  setenv("TMPDIR", temp.c_str(), 1);
  const std::string own = temp + "/pomeral-" + std::to_string(getuid());

  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  EXPECT_EQ(PrivateRuntimeFolder(), runtime);

  for (const bool set : {false, true}) {
    if (set) setenv("XDG_RUNTIME_DIR", temp.c_str(), 1);  // not private: not used
    else unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(PrivateRuntimeFolder(), own) << set;
    struct stat status{};
    ASSERT_EQ(lstat(own.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
  }

  // One that someone else could enter is refused, not repaired.
  unsetenv("XDG_RUNTIME_DIR");
  chmod(own.c_str(), 0777);
  EXPECT_EQ(PrivateRuntimeFolder(), std::nullopt);
}

TEST(InstanceLock, OneHolderAtATimeUntilReleased) {
  TempFolder folder;
  const std::string path = folder.Dir() + "control.lock";
  InstanceLock first, second;
  EXPECT_EQ(first.Acquire(path), MarkerResult::Created);
  EXPECT_EQ(second.Acquire(path), MarkerResult::HeldByAnother);
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.Acquire(path), MarkerResult::Created);
  EXPECT_EQ(InstanceLock().Acquire(folder.Dir() + "no/such/folder.lock"), MarkerResult::Failed);
}

// A copy that is killed leaves the lock to the next; a program it started does not keep it.
TEST(InstanceLock, DiesWithItsProcessAndIsNotInherited) {
  TempFolder folder;
  const std::string path = folder.Dir() + "control.lock";
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);

  const pid_t holder = fork();
  if (holder == 0) {
    InstanceLock lock;
    pid_t sleeper = 0;
    if (lock.Acquire(path) == MarkerResult::Created) {
      char* command[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
      posix_spawnp(&sleeper, "sleep", nullptr, nullptr, command, environ);
    }
    write(pipeEnds[1], &sleeper, sizeof sleeper);  // the lock is taken, the program started
    pause();
  }
  close(pipeEnds[1]);
  pid_t sleeper = 0;
  ASSERT_EQ(read(pipeEnds[0], &sleeper, sizeof sleeper), static_cast<ssize_t>(sizeof sleeper));
  close(pipeEnds[0]);
  ASSERT_GT(sleeper, 0);

  InstanceLock probe;
  EXPECT_EQ(probe.Acquire(path), MarkerResult::HeldByAnother);
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  // The program the holder started still runs: the lock must be free all the same. (A program
  // just started may take a moment to close its inherited descriptors as it execs.)
  EXPECT_EQ(kill(sleeper, 0), 0);
  MarkerResult after = MarkerResult::HeldByAnother;
  for (int i = 0; i < 100 && after != MarkerResult::Created; ++i) {
    after = probe.Acquire(path);
    if (after != MarkerResult::Created) usleep(10000);
  }
  EXPECT_EQ(after, MarkerResult::Created);
  kill(sleeper, SIGKILL);
}
