// The single-instance control in the copy that shows a window, on Qt: it answers the later
// copies that ask it over the socket its hand-over left it (SocketHandOver.h), and brings its
// window back itself, for the token the asking copy was started with.
#pragma once

#include <map>
#include <memory>
#include <string>

#include <QObject>

#include "menu/InstancePlatform.h"
#include "platform/linux/instance/InstanceConnection.h"
#include "platform/linux/instance/InstanceListener.h"

class QTimer;

namespace zarn {

// What the hand-over left to the copy that goes on to show a window.
struct InstanceStart {
  HandOverResult Outcome = HandOverResult::NoneRunning;
  int Listener = -1;  // the held name's listening socket, owned from then on; -1 when none
  std::string FailureDetail;
};

// The peers a running copy holds at once; more are turned away until some are done.
inline constexpr std::size_t MaxInstancePeers = 64;

class QtInstancePlatform final : public QObject, public InstancePlatform {
 public:
  // peerTimeoutMs: a peer that has not sent its request by then is dropped.
  explicit QtInstancePlatform(InstanceStart start, int peerTimeoutMs = 2000);
  ~QtInstancePlatform() override;

  HandOverResult Outcome() override { return start_.Outcome; }
  std::string FailureDetail() override { return start_.FailureDetail; }
  bool Hook(InstanceReceiver& receiver) override;
  void Unhook() override;
  bool IsMinimised(Form& window) override;
  void Restore(Form& window) override;
  void Activate(Form* window, const std::string& token) override;

 private:
  using Peer = std::uint64_t;
  void AcceptPeer(int fd);
  void ReadPeer(Peer peer);
  void DropPeer(Peer peer);

  InstanceStart start_;
  int peerTimeoutMs_;
  InstanceReceiver* receiver_ = nullptr;
  InstanceListener listener_;
  struct Connection {
    InstanceConnection* Socket;  // deleted later: it may be inside its own signal
    QTimer* Deadline;
  };
  std::map<Peer, Connection> peers_;
  Peer nextPeer_ = 1;
};

}  // namespace zarn
