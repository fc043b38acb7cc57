// The hand-over before any toolkit, on real abstract sockets in this process: who is asked,
// who stands in, and which names are passed over.
#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstring>
#include <future>
#include <set>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/linux/instance/InstanceWire.h"
#include "platform/linux/instance/SocketHandOver.h"

using namespace zarn;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto ShortWait = 300ms;

// A display of this test's own, so that other tests and runs do not meet it.
DisplayIdentity Display() {
  return {"x11", ":" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                     std::to_string(getpid())};
}

// A socket under one of the names, as another program might hold it; closed by the caller.
int Hold(const DisplayIdentity& display, unsigned user, int index, bool listening) {
  const std::string name = InstanceSocketName(user, display, index);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), length), 0) << name;
  if (listening) {
    EXPECT_EQ(listen(fd, 16), 0);
  }
  return fd;
}

// Takes one connection waiting on listener, if any within timeout; its request's line.
std::optional<std::string> Request(int listener, int timeoutMs, bool reply) {
  pollfd waiting{listener, POLLIN, 0};
  if (poll(&waiting, 1, timeoutMs) != 1) return std::nullopt;
  const int peer = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
  if (peer < 0) return std::nullopt;
  std::string line;
  char c;
  while (recv(peer, &c, 1, 0) == 1 && c != '\n') line += c;
  const std::string answer = EncodeInstanceMessage({InstanceReply, {}});
  if (reply) send(peer, answer.data(), answer.size(), MSG_NOSIGNAL);
  close(peer);
  return line;
}

std::string TokenOf(const std::optional<std::string>& line) {
  const auto message = line ? DecodeInstanceMessage(*line) : std::nullopt;
  return message && message->Kind == InstanceRequest ? message->Token : "(no request)";
}

}  // namespace

TEST(SocketHandOver, ALaterCopyIsAnsweredByTheFirstAndPassesItsToken) {
  const auto display = Display();
  SocketHandOver first(geteuid(), display);
  ASSERT_EQ(first.HandOver("", ShortWait), HandOverResult::NoneRunning);
  EXPECT_EQ(first.Held(), 0);
  const int listener = first.TakeListener();
  auto answered = std::async(std::launch::async, [&] { return Request(listener, 5000, true); });

  SocketHandOver later(geteuid(), display);
  EXPECT_EQ(later.HandOver("desktop-1_TIME5", 5s), HandOverResult::HandedOver);
  EXPECT_EQ(later.Held(), -1);
  EXPECT_EQ(later.TakeListener(), -1);
  EXPECT_EQ(TokenOf(answered.get()), "desktop-1_TIME5");

  close(listener);  // the first copy ends: its name goes with its socket
  SocketHandOver again(geteuid(), display);
  EXPECT_EQ(again.HandOver("", ShortWait), HandOverResult::NoneRunning);
  EXPECT_EQ(again.Held(), 0);
}

// Each copy that does not answer is waited for once, together: a chain of hung copies costs
// one wait, not one each.
TEST(SocketHandOver, CopiesThatDoNotAnswerAreStoodInForWithinOneWait) {
  const auto display = Display();
  SocketHandOver hung(geteuid(), display), second(geteuid(), display), third(geteuid(), display);
  ASSERT_EQ(hung.HandOver("", ShortWait), HandOverResult::NoneRunning);
  auto started = Clock::now();
  ASSERT_EQ(second.HandOver("", ShortWait), HandOverResult::NoAnswer);
  EXPECT_GE(Clock::now() - started, ShortWait);
  EXPECT_EQ(second.Held(), 1);

  started = Clock::now();
  ASSERT_EQ(third.HandOver("", ShortWait), HandOverResult::NoAnswer);
  EXPECT_LT(Clock::now() - started, 2 * ShortWait);
  EXPECT_EQ(third.Held(), 2);

  // A later copy asks them all; the stand-in that answers takes the request.
  const int standIn = third.TakeListener();
  auto answered = std::async(std::launch::async, [&] { return Request(standIn, 5000, true); });
  SocketHandOver later(geteuid(), display);
  EXPECT_EQ(later.HandOver("later", 5s), HandOverResult::HandedOver);
  EXPECT_EQ(TokenOf(answered.get()), "later");
  close(standIn);
}

TEST(SocketHandOver, OfCopiesGivingUpTogetherOneStandsInAndHasTheOthersRequests) {
  const auto display = Display();
  SocketHandOver hung(geteuid(), display);
  ASSERT_EQ(hung.HandOver("", ShortWait), HandOverResult::NoneRunning);
  constexpr int Copies = 5;
  std::vector<std::unique_ptr<SocketHandOver>> copies;
  std::vector<std::future<HandOverResult>> results;
  for (int i = 0; i < Copies; ++i) {
    copies.push_back(std::make_unique<SocketHandOver>(geteuid(), display));
    results.push_back(std::async(std::launch::async, [&copy = *copies.back(), i] {
      return copy.HandOver("copy-" + std::to_string(i), ShortWait);
    }));
  }
  std::set<std::string> handedOver, standing;
  int standIn = -1;
  for (int i = 0; i < Copies; ++i) {
    const auto result = results[i].get();
    ASSERT_TRUE(result == HandOverResult::NoAnswer || result == HandOverResult::HandedOver);
    (result == HandOverResult::NoAnswer ? standing : handedOver).insert("copy-" + std::to_string(i));
    if (result == HandOverResult::NoAnswer) standIn = copies[i]->TakeListener();
  }
  ASSERT_EQ(standing.size(), 1u);
  std::set<std::string> received;
  while (const auto line = Request(standIn, 200, false)) received.insert(TokenOf(line));
  EXPECT_EQ(received, handedOver);
  close(standIn);
}

// Another user's socket under a name (the credentials are this process's, the hand-over is
// told it runs as another user), or a socket that does not listen, is passed over: it can
// neither keep the launcher from starting nor answer in its place.
TEST(SocketHandOver, NamesHeldByOthersArePassedOver) {
  const auto display = Display();
  const unsigned other = geteuid() + 1;
  const int listening = Hold(display, other, 0, true), silent = Hold(display, other, 1, false);
  auto impostor = std::async(std::launch::async, [&] { return Request(listening, 3000, true); });
  SocketHandOver copy(other, display);
  const auto started = Clock::now();
  EXPECT_EQ(copy.HandOver("", 5s), HandOverResult::NoneRunning);
  EXPECT_LT(Clock::now() - started, 2s);
  EXPECT_EQ(copy.Held(), 2);
  EXPECT_EQ(impostor.get(), "") << "it was not asked";
  for (const int fd : {listening, silent}) close(fd);

  // The same for this user's own socket that never listens.
  const int ownSilent = Hold(display, geteuid(), 0, false);
  SocketHandOver own(geteuid(), display);
  EXPECT_EQ(own.HandOver("", 5s), HandOverResult::NoneRunning);
  EXPECT_EQ(own.Held(), 1);
  close(ownSilent);
}

TEST(SocketHandOver, EveryNameHeldByOthersFailsAndSaysWho) {
  const auto display = Display();
  const unsigned other = geteuid() + 1;
  std::vector<int> held;
  for (int i = 0; i < InstanceNameCount; ++i) held.push_back(Hold(display, other, i, true));
  SocketHandOver copy(other, display);
  EXPECT_EQ(copy.HandOver("", ShortWait), HandOverResult::Failed);
  EXPECT_EQ(copy.Held(), -1);
  EXPECT_NE(copy.FailureDetail().find("uid " + std::to_string(geteuid())), std::string::npos) << copy.FailureDetail();
  EXPECT_NE(copy.FailureDetail().find("ss -xlp"), std::string::npos) << copy.FailureDetail();
  for (const int fd : held) close(fd);
}

// A running copy that closes as it is asked: the asking copy finds the name free, and runs.
TEST(SocketHandOver, ACopyEndingAsItIsAskedLeavesTheNameToTheAskingOne) {
  const auto display = Display();
  SocketHandOver ending(geteuid(), display);
  ASSERT_EQ(ending.HandOver("", ShortWait), HandOverResult::NoneRunning);
  const int listener = ending.TakeListener();
  std::thread closing([&] {
    Request(listener, 5000, false);
    close(listener);
  });
  SocketHandOver later(geteuid(), display);
  EXPECT_EQ(later.HandOver("", 5s), HandOverResult::NoneRunning);
  EXPECT_EQ(later.Held(), 0);
  closing.join();
}
