// The running copy's side on Qt: it answers later copies' hand-overs over the socket its own
// hand-over left it, once its receiver has acted, and shrugs off peers that misbehave.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <functional>
#include <future>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "platform/linux/instance/QtInstancePlatform.h"
#include "platform/linux/instance/SocketHandOver.h"

using namespace zarn;

namespace {

using namespace std::chrono_literals;

struct Receiver : InstanceReceiver {
  std::vector<std::string> Tokens;
  void InstanceWndProc(const std::string& token) override { Tokens.push_back(token); }
};

bool RunUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

DisplayIdentity Display() {
  return {"x11", ":" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     std::to_string(getpid())};
}

// A later copy's hand-over, run beside the event loop that answers it.
HandOverResult HandOverWhileRunning(const DisplayIdentity& display, const std::string& token) {
  SocketHandOver later(geteuid(), display);
  auto result = std::async(std::launch::async, [&] { return later.HandOver(token, 5s); });
  RunUntil([&] { return result.wait_for(0s) == std::future_status::ready; }, 8000);
  return result.get();
}

// A raw peer of the running copy's socket.
int Connect(const DisplayIdentity& display) {
  const std::string name = InstanceSocketName(geteuid(), display, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), length), 0);
  return fd;
}

// Whether the running copy closed a peer's connection (it reads the end, after any answer).
bool Closed(int fd) {
  char buffer[64];
  return RunUntil([&] { return recv(fd, buffer, sizeof buffer, MSG_DONTWAIT) == 0; });
}

class QtInstancePlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = Display();
    SocketHandOver first(geteuid(), display);
    ASSERT_EQ(first.HandOver("", 1s), HandOverResult::NoneRunning);
    running = std::make_unique<QtInstancePlatform>(
        InstanceStart{HandOverResult::NoneRunning, first.TakeListener(), {}}, 300);
    ASSERT_TRUE(running->Hook(receiver));
  }

  DisplayIdentity display;
  Receiver receiver;
  std::unique_ptr<QtInstancePlatform> running;
};

}  // namespace

TEST_F(QtInstancePlatformTest, ALaterCopyIsAnsweredWithItsTokenActedOn) {
  EXPECT_EQ(HandOverWhileRunning(display, "desktop-7_TIME9"), HandOverResult::HandedOver);
  EXPECT_EQ(receiver.Tokens, std::vector<std::string>{"desktop-7_TIME9"});
  EXPECT_EQ(running->Outcome(), HandOverResult::NoneRunning);

  // Its end frees the name: the next copy is a first copy.
  running->Unhook();
  SocketHandOver next(geteuid(), display);
  EXPECT_EQ(next.HandOver("", 1s), HandOverResult::NoneRunning);
  EXPECT_EQ(next.Held(), 0);
}

TEST_F(QtInstancePlatformTest, MisbehavingPeersAreDroppedAndALaterCopyIsStillAnswered) {
  const std::vector<std::string> lines = {"hello\n", "POMERAL-INSTANCE 1 1 0\n", "POMERAL-INSTANCE 2 2\n",
                                          std::string(600, 'x')};
  std::vector<int> peers;
  for (const std::string& line : lines) {
    peers.push_back(Connect(display));
    send(peers.back(), line.data(), line.size(), MSG_NOSIGNAL);
  }
  peers.push_back(Connect(display));  // says nothing: dropped after the peer timeout
  // More peers than it holds at once: the excess is closed at once.
  std::vector<int> burst;
  for (std::size_t i = 0; i < MaxInstancePeers + 20; ++i) burst.push_back(Connect(display));
  for (const int fd : peers) EXPECT_TRUE(Closed(fd));
  for (const int fd : burst) EXPECT_TRUE(Closed(fd));
  EXPECT_TRUE(receiver.Tokens.empty());

  EXPECT_EQ(HandOverWhileRunning(display, "after"), HandOverResult::HandedOver);
  EXPECT_EQ(receiver.Tokens, std::vector<std::string>{"after"});
  for (const int fd : peers) close(fd);
  for (const int fd : burst) close(fd);
}

TEST(QtInstancePlatform, WithoutANameHeldItHearsNothingAndSaysWhy) {
  QtInstancePlatform failed(InstanceStart{HandOverResult::Failed, -1, "names taken"});
  Receiver receiver;
  EXPECT_FALSE(failed.Hook(receiver));
  EXPECT_EQ(failed.Outcome(), HandOverResult::Failed);
  EXPECT_EQ(failed.FailureDetail(), "names taken");
}
