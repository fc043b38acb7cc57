// Two copies in one process, talking over a real local socket in a private folder: the
// handshake, peers that misbehave, a running copy that never answers, and the clean-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>

#include "TempFolder.h"
#include "platform/linux/instance/QtInstancePlatform.h"

namespace {

struct Receiver : InstanceReceiver {
  std::vector<std::pair<InstanceMessage, InstancePeer>> Messages;
  int NoAnswers = 0;
  int MarkersTaken = 0;
  std::function<void(const InstanceMessage&, InstancePeer)> OnMessage;
  void InstanceWndProc(const InstanceMessage& message, InstancePeer from) override {
    Messages.emplace_back(message, from);
    if (OnMessage) OnMessage(message, from);
  }
  void NoAnswer() override { ++NoAnswers; }
  void MarkerTaken() override { ++MarkersTaken; }
};

bool RunUntil(const std::function<bool()>& done, int timeoutMs = 3000) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}

}  // namespace

class QtInstancePlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { chmod(folder.Dir().c_str(), 0700); }

  InstanceSettings Settings() {
    InstanceSettings settings;
    settings.Folder = folder.Dir();
    settings.Display = DisplayIdentity{"x11", ":42"};
    settings.AnswerTimeoutMs = 1500;
    settings.PeerTimeoutMs = 300;
    return settings;
  }
  // A running copy that answers every request as the launcher does.
  void StartRunningCopy() {
    ASSERT_TRUE(running.Hook(runningReceiver));
    ASSERT_EQ(running.CreateMarker(), MarkerResult::Created);
    ASSERT_TRUE(running.Listen());
    runningReceiver.OnMessage = [this](const InstanceMessage& message, InstancePeer from) {
      if (message.Kind == InstanceRequest) running.Post(from, {InstanceReply, 0x5e00001, {}});
    };
  }
  // The window a copy started now is answered with, by whichever copy answers; 0 when none.
  std::uint64_t AnswerToALaterCopy(const InstanceSettings& settings) {
    QtInstancePlatform later(settings);
    Receiver laterReceiver;
    if (!later.Hook(laterReceiver) || later.CreateMarker() != MarkerResult::HeldByAnother) return 0;
    later.Broadcast({InstanceRequest, 0, {}});
    if (!RunUntil([&] { return !laterReceiver.Messages.empty(); })) return 0;
    return laterReceiver.Messages[0].first.Window;
  }
  // A raw peer of the running copy's socket.
  std::unique_ptr<QLocalSocket> Connect() {
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(QString::fromStdString(running.Paths().Socket));
    EXPECT_TRUE(socket->waitForConnected(1000));
    return socket;
  }

  TempFolder folder;
  QtInstancePlatform running{Settings()};
  Receiver runningReceiver;
};

TEST_F(QtInstancePlatformTest, LaterCopyAsksAndTheRunningCopyAnswers) {
  StartRunningCopy();
  QtInstancePlatform later(Settings());
  Receiver laterReceiver;
  ASSERT_TRUE(later.Hook(laterReceiver));
  EXPECT_EQ(later.CreateMarker(), MarkerResult::HeldByAnother);
  later.Broadcast({InstanceRequest, 0, "startup-token"});

  ASSERT_TRUE(RunUntil([&] { return !laterReceiver.Messages.empty(); }));
  ASSERT_EQ(runningReceiver.Messages.size(), 1u);
  EXPECT_EQ(runningReceiver.Messages[0].first.Kind, InstanceRequest);
  EXPECT_EQ(runningReceiver.Messages[0].first.Token, "startup-token");
  EXPECT_EQ(laterReceiver.Messages[0].first.Kind, InstanceReply);
  EXPECT_EQ(laterReceiver.Messages[0].first.Window, 0x5e00001u);
  EXPECT_EQ(laterReceiver.NoAnswers, 0);
}

// The running copy's lock is taken a moment before it listens: a later copy waits for it.
TEST_F(QtInstancePlatformTest, LaterCopyReachesACopyThatStartsListeningLate) {
  ASSERT_TRUE(running.Hook(runningReceiver));
  ASSERT_EQ(running.CreateMarker(), MarkerResult::Created);
  QtInstancePlatform later(Settings());
  Receiver laterReceiver;
  ASSERT_TRUE(later.Hook(laterReceiver));
  later.Broadcast({InstanceRequest, 0, {}});
  RunUntil([] { return false; }, 300);
  StartRunningCopy();
  EXPECT_TRUE(RunUntil([&] { return !laterReceiver.Messages.empty(); }));
  EXPECT_EQ(laterReceiver.NoAnswers, 0);
}

TEST_F(QtInstancePlatformTest, MisbehavingPeersAreDroppedAndTheRunningCopyGoesOn) {
  StartRunningCopy();
  const std::string garbage[] = {"hello\n", std::string(600, 'x'), "POMERAL-INSTANCE 9 1 0\n", ""};
  std::vector<std::unique_ptr<QLocalSocket>> peers;
  for (const auto& text : garbage) {
    peers.push_back(Connect());
    peers.back()->write(text.data(), static_cast<qint64>(text.size()));  // "" stays silent
    peers.back()->flush();
  }
  EXPECT_TRUE(RunUntil([&] {
    for (const auto& peer : peers)
      if (peer->state() != QLocalSocket::UnconnectedState) return false;
    return true;
  })) << "a misbehaving or silent peer was kept";
  EXPECT_TRUE(runningReceiver.Messages.empty());

  // A well-formed message of another kind reaches the receiver, unanswered, and is closed.
  auto other = Connect();
  other->write("POMERAL-INSTANCE 1 7 0\n");
  EXPECT_TRUE(RunUntil([&] { return other->state() == QLocalSocket::UnconnectedState; }));
  ASSERT_EQ(runningReceiver.Messages.size(), 1u);
  EXPECT_EQ(runningReceiver.Messages[0].first.Kind, 7u);

  // And a proper request is still answered.
  auto asker = Connect();
  asker->write("POMERAL-INSTANCE 1 1 0\n");
  ASSERT_TRUE(RunUntil([&] { return asker->canReadLine(); }));
  EXPECT_EQ(asker->readLine().toStdString(), "POMERAL-INSTANCE 1 2 98566145\n");
}

TEST_F(QtInstancePlatformTest, LaterCopyGivesUpOnACopyThatNeverAnswers) {
  // The marker is held, but nothing listens: a copy that hangs before it could.
  ASSERT_TRUE(running.Hook(runningReceiver));
  ASSERT_EQ(running.CreateMarker(), MarkerResult::Created);
  QtInstancePlatform later(Settings());
  Receiver laterReceiver;
  ASSERT_TRUE(later.Hook(laterReceiver));
  QElapsedTimer clock;
  clock.start();
  later.Broadcast({InstanceRequest, 0, {}});
  ASSERT_TRUE(RunUntil([&] { return laterReceiver.NoAnswers > 0; }));
  EXPECT_GE(clock.elapsed(), 1400);
  RunUntil([] { return false; }, 200);
  EXPECT_EQ(laterReceiver.NoAnswers, 1);
  EXPECT_TRUE(laterReceiver.Messages.empty());
}

TEST_F(QtInstancePlatformTest, TheEndRemovesTheSocketAndFreesTheMarker) {
  // A socket file left by a copy that was killed does not stand in the way.
  std::ofstream(folder.Dir() + "pomeral-multi-instance-control-" + std::to_string(getuid()) + "-x11-_42.socket")
      << "stale";
  StartRunningCopy();
  const std::string socket = running.Paths().Socket;
  EXPECT_TRUE(std::filesystem::exists(socket));
  running.Unhook();
  running.ReleaseMarker();
  EXPECT_FALSE(std::filesystem::exists(socket));

  QtInstancePlatform next(Settings());
  Receiver nextReceiver;
  ASSERT_TRUE(next.Hook(nextReceiver));
  EXPECT_EQ(next.CreateMarker(), MarkerResult::Created);
  EXPECT_TRUE(next.Listen());
}

TEST_F(QtInstancePlatformTest, NoPrivateFolderMeansNoEndpointAndNoMarker) {
  chmod(folder.Dir().c_str(), 0755);
  Receiver receiver;
  QtInstancePlatform copy(Settings());
  EXPECT_FALSE(copy.Hook(receiver));
  EXPECT_EQ(copy.CreateMarker(), MarkerResult::Failed);
  EXPECT_FALSE(copy.Listen());
}

// A burst of connections never costs the running copy its endpoint: the peers it holds are
// bounded, the excess is closed at once, and a later copy is still answered.
TEST_F(QtInstancePlatformTest, ABurstOfPeersIsBoundedAndALaterCopyIsStillAnswered) {
  StartRunningCopy();
  std::vector<std::unique_ptr<QLocalSocket>> burst;
  for (int i = 0; i < 60; ++i) {
    burst.push_back(std::make_unique<QLocalSocket>());
    burst.back()->connectToServer(QString::fromStdString(running.Paths().Socket));
  }
  const auto closed = [&] {
    return std::count_if(burst.begin(), burst.end(),
                         [](const auto& s) { return s->state() == QLocalSocket::UnconnectedState; });
  };
  EXPECT_TRUE(RunUntil([&] { return closed() >= 60 - static_cast<long>(MaxInstancePeers); }, 250))
      << closed() << " closed before the silent peers' time ran out";

  QtInstancePlatform later(Settings());
  Receiver laterReceiver;
  ASSERT_TRUE(later.Hook(laterReceiver));
  EXPECT_EQ(later.CreateMarker(), MarkerResult::HeldByAnother);
  later.Broadcast({InstanceRequest, 0, {}});
  ASSERT_TRUE(RunUntil([&] { return !laterReceiver.Messages.empty(); }));
  EXPECT_EQ(laterReceiver.Messages[0].first.Kind, InstanceReply);
  EXPECT_TRUE(std::filesystem::exists(running.Paths().Socket));
}

// Its socket file removed, the running copy sets its endpoint up again.
TEST_F(QtInstancePlatformTest, ALostEndpointIsSetUpAgain) {
  StartRunningCopy();
  std::filesystem::remove(running.Paths().Socket);
  QtInstancePlatform later(Settings());
  Receiver laterReceiver;
  ASSERT_TRUE(later.Hook(laterReceiver));
  EXPECT_EQ(later.CreateMarker(), MarkerResult::HeldByAnother);
  later.Broadcast({InstanceRequest, 0, {}});
  ASSERT_TRUE(RunUntil([&] { return !laterReceiver.Messages.empty(); }, 3000));
  EXPECT_EQ(laterReceiver.NoAnswers, 0);
}

// A runtime folder whose socket path would not fit an address works all the same.
TEST_F(QtInstancePlatformTest, ALongRuntimeFolderWorks) {
  std::string deep = folder.Dir();
  while (deep.size() < 100) deep += "d/";
  deep.resize(100);
  std::filesystem::create_directories(deep);
  chmod(deep.c_str(), 0700);
  InstanceSettings settings = Settings();
  settings.Folder = deep;
  QtInstancePlatform first(settings);
  Receiver firstReceiver;
  firstReceiver.OnMessage = [&](const InstanceMessage&, InstancePeer from) { first.Post(from, {InstanceReply, 9, {}}); };
  ASSERT_TRUE(first.Hook(firstReceiver));
  ASSERT_EQ(first.CreateMarker(), MarkerResult::Created);
  ASSERT_TRUE(first.Listen());
  EXPECT_EQ(AnswerToALaterCopy(settings), 9u);
}

// A copy that asked while the running one ended finds the marker free and runs in its place.
TEST_F(QtInstancePlatformTest, ACopyAskingAsTheRunningOneEndsBecomesTheRunningCopy) {
  ASSERT_TRUE(running.Hook(runningReceiver));
  ASSERT_EQ(running.CreateMarker(), MarkerResult::Created);  // holds the marker, not yet listening
  QtInstancePlatform later(Settings());
  Receiver laterReceiver;
  ASSERT_TRUE(later.Hook(laterReceiver));
  ASSERT_EQ(later.CreateMarker(), MarkerResult::HeldByAnother);
  QElapsedTimer clock;
  clock.start();
  later.Broadcast({InstanceRequest, 0, {}});
  RunUntil([] { return false; }, 200);
  running.Unhook();
  running.ReleaseMarker();
  ASSERT_TRUE(RunUntil([&] { return laterReceiver.NoAnswers > 0; }));
  EXPECT_LT(clock.elapsed(), 1000) << "it waited for the whole answer time";
  later.TakeOver();
  EXPECT_EQ(laterReceiver.MarkersTaken, 1);
  EXPECT_TRUE(std::filesystem::exists(later.Paths().Socket));
}

// The running copy hangs: the copy that got no answer answers in its place, and takes the
// marker when the hung copy ends. A copy that finds the marker free while a successor waits
// leaves it to the successor.
TEST_F(QtInstancePlatformTest, ACopyThatGotNoAnswerAnswersInPlaceOfAHungOne) {
  // The hung copy: holds the marker, and its socket takes connections that nobody reads.
  ASSERT_TRUE(running.Hook(runningReceiver));
  ASSERT_EQ(running.CreateMarker(), MarkerResult::Created);
  ASSERT_TRUE(running.Listen());
  runningReceiver.OnMessage = nullptr;
  QtInstancePlatform second(Settings()), third(Settings()), fourth(Settings());
  Receiver secondReceiver, thirdReceiver, fourthReceiver;
  secondReceiver.OnMessage = [&](const InstanceMessage& message, InstancePeer from) {
    if (message.Kind == InstanceRequest) second.Post(from, {InstanceReply, 2, {}});
  };
  ASSERT_TRUE(second.Hook(secondReceiver));
  ASSERT_EQ(second.CreateMarker(), MarkerResult::HeldByAnother);
  second.Broadcast({InstanceRequest, 0, {}});
  ASSERT_TRUE(RunUntil([&] { return secondReceiver.NoAnswers > 0; }));
  EXPECT_TRUE(secondReceiver.Messages.empty());
  second.TakeOver();
  EXPECT_EQ(secondReceiver.MarkersTaken, 0);

  ASSERT_TRUE(third.Hook(thirdReceiver));
  ASSERT_EQ(third.CreateMarker(), MarkerResult::HeldByAnother);
  third.Broadcast({InstanceRequest, 0, {}});
  ASSERT_TRUE(RunUntil([&] { return !thirdReceiver.Messages.empty(); }));
  EXPECT_EQ(thirdReceiver.Messages[0].first.Window, 2u) << "answered by the copy that took over";

  // The hung copy ends: its marker goes to the successor, not to a copy starting now.
  running.Unhook();
  running.ReleaseMarker();
  ASSERT_TRUE(fourth.Hook(fourthReceiver));
  EXPECT_EQ(fourth.CreateMarker(), MarkerResult::HeldByAnother);
  EXPECT_TRUE(RunUntil([&] { return secondReceiver.MarkersTaken == 1; }));
  EXPECT_EQ(fourth.CreateMarker(), MarkerResult::HeldByAnother);
}

// Copies that got no answer at the same time: only the one that takes the successor's lock
// stands in; the others ask again and reach it once it listens.
TEST_F(QtInstancePlatformTest, OfCopiesGivingUpTogetherOnlyOneStandsIn) {
  ASSERT_TRUE(running.Hook(runningReceiver));
  ASSERT_EQ(running.CreateMarker(), MarkerResult::Created);
  ASSERT_TRUE(running.Listen());
  runningReceiver.OnMessage = nullptr;  // hung
  std::vector<std::unique_ptr<QtInstancePlatform>> copies;
  std::vector<Receiver> receivers(4);
  for (auto& receiver : receivers) {
    copies.push_back(std::make_unique<QtInstancePlatform>(Settings()));
    QtInstancePlatform& copy = *copies.back();
    receiver.OnMessage = [&copy](const InstanceMessage& message, InstancePeer from) {
      if (message.Kind == InstanceRequest) copy.Post(from, {InstanceReply, 7, {}});
    };
    ASSERT_TRUE(copy.Hook(receiver));
    ASSERT_EQ(copy.CreateMarker(), MarkerResult::HeldByAnother);
  }
  for (auto& copy : copies) copy->Broadcast({InstanceRequest, 0, {}});
  const auto gaveUp = [&] {
    return std::count_if(receivers.begin(), receivers.end(), [](const Receiver& r) { return r.NoAnswers > 0; });
  };
  ASSERT_TRUE(RunUntil([&] { return gaveUp() > 0; }));
  RunUntil([] { return false; }, 300);
  ASSERT_EQ(gaveUp(), 1);
  const auto standIn = std::find_if(receivers.begin(), receivers.end(), [](const Receiver& r) { return r.NoAnswers > 0; });
  copies[standIn - receivers.begin()]->TakeOver();
  const auto answered = [&] {
    return std::count_if(receivers.begin(), receivers.end(), [](const Receiver& r) {
      return std::any_of(r.Messages.begin(), r.Messages.end(), [](const auto& m) { return m.first.Kind == InstanceReply; });
    });
  };
  ASSERT_TRUE(RunUntil([&] { return answered() == 3; }, 5000));
  EXPECT_EQ(gaveUp(), 1);
}

// The stand-in keeps its lock across its restart: nobody takes it in between, and the copy it
// becomes stands in at once, without waiting for an answer again.
TEST_F(QtInstancePlatformTest, TheSuccessorsLockSurvivesTheStandInsRestart) {
  ASSERT_TRUE(running.Hook(runningReceiver));
  ASSERT_EQ(running.CreateMarker(), MarkerResult::Created);
  auto before = std::make_unique<QtInstancePlatform>(Settings());
  Receiver beforeReceiver;
  ASSERT_TRUE(before->Hook(beforeReceiver));
  before->Broadcast({InstanceRequest, 0, {}});
  ASSERT_TRUE(RunUntil([&] { return beforeReceiver.NoAnswers > 0; }));
  const int kept = before->KeepSuccessorLockAcrossExec();
  ASSERT_GE(kept, 0);
  EXPECT_EQ(fcntl(kept, F_GETFD) & FD_CLOEXEC, 0);
  InstanceSettings settings = Settings();
  settings.SuccessorLock = dup(kept);  // what the program it execs finds open
  before.reset();

  QtInstancePlatform other(Settings());
  Receiver otherReceiver;
  ASSERT_TRUE(other.Hook(otherReceiver));
  QtInstancePlatform after(settings);
  Receiver afterReceiver;
  ASSERT_TRUE(after.Hook(afterReceiver));
  other.Broadcast({InstanceRequest, 0, {}});
  QElapsedTimer clock;
  clock.start();
  after.Broadcast({InstanceRequest, 0, {}});
  ASSERT_TRUE(RunUntil([&] { return afterReceiver.NoAnswers > 0; }));
  EXPECT_LT(clock.elapsed(), 1000) << "it waited for an answer again";
  RunUntil([] { return false; }, 1700);
  EXPECT_EQ(otherReceiver.NoAnswers, 0) << "another copy took the lock during the restart";
}

// A descriptor handed over that is not the successor's lock file is not taken for it.
TEST_F(QtInstancePlatformTest, AHandedOverDescriptorOfAnotherFileIsRefused) {
  ASSERT_TRUE(running.Hook(runningReceiver));
  ASSERT_EQ(running.CreateMarker(), MarkerResult::Created);
  InstanceSettings settings = Settings();
  settings.SuccessorLock = open((folder.Dir() + "/other").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  QtInstancePlatform copy(settings);
  Receiver receiver;
  ASSERT_TRUE(copy.Hook(receiver));
  EXPECT_EQ(copy.KeepSuccessorLockAcrossExec(), -1);
}

// A cleaner removes the running copy's lock file: the copy takes it again, and a later copy
// still finds the marker held.
TEST_F(QtInstancePlatformTest, ARemovedLockIsTakenAgain) {
  InstanceSettings settings = Settings();
  settings.WatchMs = 50;
  QtInstancePlatform first(settings);
  Receiver firstReceiver;
  ASSERT_TRUE(first.Hook(firstReceiver));
  ASSERT_EQ(first.CreateMarker(), MarkerResult::Created);
  ASSERT_TRUE(first.Listen());
  std::filesystem::remove(first.Paths().Lock);
  ASSERT_TRUE(RunUntil([&] { return std::filesystem::exists(first.Paths().Lock); }));
  QtInstancePlatform later(Settings());
  Receiver laterReceiver;
  ASSERT_TRUE(later.Hook(laterReceiver));
  EXPECT_EQ(later.CreateMarker(), MarkerResult::HeldByAnother);
}

// A copy that started while the lock file was gone runs; the copy whose lock went then keeps
// out of its way instead of taking the socket back every time it looks.
TEST_F(QtInstancePlatformTest, ACopyWhoseLockWentToAnotherLeavesItTheEndpoint) {
  InstanceSettings settings = Settings();
  settings.WatchMs = 50;
  QtInstancePlatform first(settings), second(settings);
  Receiver firstReceiver, secondReceiver;
  firstReceiver.OnMessage = [&](const InstanceMessage&, InstancePeer from) { first.Post(from, {InstanceReply, 1, {}}); };
  secondReceiver.OnMessage = [&](const InstanceMessage&, InstancePeer from) { second.Post(from, {InstanceReply, 2, {}}); };
  ASSERT_TRUE(first.Hook(firstReceiver));
  ASSERT_EQ(first.CreateMarker(), MarkerResult::Created);
  ASSERT_TRUE(first.Listen());
  std::filesystem::remove(first.Paths().Lock);
  ASSERT_TRUE(second.Hook(secondReceiver));
  ASSERT_EQ(second.CreateMarker(), MarkerResult::Created);
  ASSERT_TRUE(second.Listen());
  struct stat before{};
  ASSERT_EQ(stat(second.Paths().Socket.c_str(), &before), 0);
  RunUntil([] { return false; }, 400);
  struct stat after{};
  ASSERT_EQ(stat(second.Paths().Socket.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the socket changed hands";
  EXPECT_EQ(AnswerToALaterCopy(Settings()), 2u);
}

// A runtime folder so deep that the lock files' whole paths are longer than the system takes:
// they are opened within the folder, so a copy that got no answer still takes the successor's
// lock, and another copy then waits for it instead of showing itself too.
TEST_F(QtInstancePlatformTest, LockFilesWorkInAFolderNearTheLongestPath) {
  std::string deep = folder.Dir();
  while (deep.size() < 4060) deep += std::string(std::min<std::size_t>(200, 4059 - deep.size()), 'd') + "/";
  ASSERT_EQ(deep.size(), 4060u);
  std::filesystem::create_directories(deep);
  chmod(deep.c_str(), 0700);
  InstanceSettings settings = Settings();
  settings.Folder = deep;
  QtInstancePlatform hung(settings), second(settings), third(settings);
  Receiver hungReceiver, secondReceiver, thirdReceiver;
  ASSERT_TRUE(hung.Hook(hungReceiver));
  ASSERT_EQ(hung.CreateMarker(), MarkerResult::Created);
  ASSERT_TRUE(hung.Listen());
  ASSERT_GT(hung.Paths().Successor.size(), std::size_t{PATH_MAX});
  ASSERT_TRUE(second.Hook(secondReceiver));
  ASSERT_TRUE(third.Hook(thirdReceiver));
  ASSERT_EQ(second.CreateMarker(), MarkerResult::HeldByAnother);
  second.Broadcast({InstanceRequest, 0, {}});
  ASSERT_TRUE(RunUntil([&] { return secondReceiver.NoAnswers > 0; }));
  third.Broadcast({InstanceRequest, 0, {}});
  RunUntil([] { return false; }, 1700);
  EXPECT_EQ(thirdReceiver.NoAnswers, 0) << "the successor's lock was not taken";
  EXPECT_GE(second.KeepSuccessorLockAcrossExec(), 0);
}
