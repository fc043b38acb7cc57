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
#include "platform/linux/instance/InstanceLock.h"
#include "platform/linux/instance/InstanceNames.h"
#include "platform/linux/instance/PrivateFolder.h"

extern char** environ;

TEST(InstanceNames, OneUserOnOneDisplaySharesThem) {
  const auto name = [](unsigned user, const char* system, const char* display) {
    return InstanceBaseName(user, {system, display});
  };
  EXPECT_EQ(name(1000, "x11", ":0"), "pomeral-multi-instance-control-1000-x11-_0");
  // One display, several spellings: the screen and a host part "unix" do not matter.
  for (const char* spelling : {":731", ":731.0", "unix:731", "unix:731.2"})
    EXPECT_EQ(name(1000, "x11", spelling), name(1000, "x11", ":731")) << spelling;
  EXPECT_EQ(name(1000, "x11", "host:10.1"), name(1000, "x11", "host:10"));
  EXPECT_NE(name(1000, "x11", "host:731"), name(1000, "x11", ":731"));

  const std::set<std::string> distinct = {
      name(1000, "x11", ":0"),       name(1000, "x11", ":1"),         name(1001, "x11", ":0"),
      name(1000, "wayland", "wayland-0"), name(1000, "wayland", "wayland-1"), name(1000, "x11", "host:0")};
  EXPECT_EQ(distinct.size(), 6u);
}

// A loopback host reaches the same server as none only where this machine runs that server;
// leading zeros in the number name the same display.
TEST(InstanceNames, LoopbackAndLeadingZerosNameTheLocalDisplay) {
  const auto runs731 = [](const std::string& number) { return number == "731"; };
  const auto x11 = [](const char* name) { return DisplayIdentity{"x11", name}; };
  for (const char* spelling : {":731", ":0731", "localhost:731", "127.0.0.1:731.0", "localhost:00731"})
    EXPECT_EQ(NormalisedDisplayName(x11(spelling), runs731), ":731") << spelling;
  for (const auto& [spelling, normal] : {std::pair{"localhost:10", "localhost:10"}, {"127.0.0.1:010", "127.0.0.1:10"},
                                         {":00", ":0"}, {"host:07", "host:7"}, {"host::0", "host::0"}})
    EXPECT_EQ(NormalisedDisplayName(x11(spelling), runs731), normal) << spelling;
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
  EXPECT_EQ(paths.SocketName, "pomeral-multi-instance-control-7-x11-_3.socket");
}

// A socket path that would not fit an address gets a short name, still one per user and display.
TEST(InstanceNames, SocketNamesShortenedWhereThePathWouldNotFit) {
  const std::string longFolder = "/" + std::string(99, 'f');
  const auto a = InstancePathsIn(longFolder, 7, {"x11", ":3"});
  const auto b = InstancePathsIn(longFolder, 7, {"x11", ":4"});
  EXPECT_LE(a.SocketName.size(), 31u) << a.SocketName;
  EXPECT_NE(a.SocketName, b.SocketName);
  EXPECT_EQ(a.Socket, longFolder + "/" + a.SocketName);
  EXPECT_EQ(a.Lock, longFolder + "/pomeral-multi-instance-control-7-x11-_3.lock");
}

class PrivateFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_RUNTIME_DIR", "XDG_CACHE_HOME", "HOME"}) {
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

  // And why not, for the report.
  EXPECT_EQ(PrivateFolderProblem(folder.Dir() + "private"), "");
  EXPECT_EQ(PrivateFolderProblem(folder.Dir() + "shared"), "is open to other users (mode 0755)");
  EXPECT_EQ(PrivateFolderProblem(folder.Dir() + "group"), "is open to other users (mode 0710)");
  EXPECT_EQ(PrivateFolderProblem(folder.Dir() + "link"), "is a symbolic link");
  EXPECT_EQ(PrivateFolderProblem(folder.Dir() + "file"), "is not a folder");
  EXPECT_EQ(PrivateFolderProblem(folder.Dir() + "missing"), "cannot be made: No such file or directory");
}

TEST_F(PrivateFolder, RuntimeFolderOrAPrivateOneMadeInTheUsersCacheFolder) {
  const std::string runtime = Make("runtime", 0700);
  const std::string home = Make("home", 0755);
  setenv("HOME", home.c_str(), 1);
  unsetenv("XDG_CACHE_HOME");
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  const std::string own = home + "/.cache/pomeral/runtime-" + host;

  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  EXPECT_EQ(PrivateRuntimeFolder(), runtime);

  // Unset, not private, or relative (which the base-directory rules say to ignore).
  const std::string relative = std::filesystem::relative(runtime).string();
  for (const char* value : {static_cast<const char*>(nullptr), home.c_str(), relative.c_str()}) {
    value ? setenv("XDG_RUNTIME_DIR", value, 1) : unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(PrivateRuntimeFolder(), own) << (value ? value : "unset");
    struct stat status{};
    ASSERT_EQ(lstat(own.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
  }

  // $XDG_CACHE_HOME when absolute.
  unsetenv("XDG_RUNTIME_DIR");
  const std::string cache = Make("cache", 0700);
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  EXPECT_EQ(PrivateRuntimeFolder(), cache + "/pomeral/runtime-" + host);

  // One that someone else could enter is refused, not repaired.
  unsetenv("XDG_CACHE_HOME");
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
