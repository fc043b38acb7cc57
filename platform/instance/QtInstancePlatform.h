// The single-instance control on Linux with Qt: a file lock marks the running copy, and
// copies talk over a local socket beside it, in the user's private runtime folder.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QObject>

#include "menu/InstancePlatform.h"
#include "platform/instance/InstanceLock.h"
#include "platform/instance/InstanceNames.h"

class QLocalServer;
class QLocalSocket;
class QTimer;

// What the desktop handed this copy when it started it. Qt removes the startup id from the
// environment as it starts, so it is read before the QApplication is made.
struct InstanceStartEnvironment {
  std::string StartupId;        // DESKTOP_STARTUP_ID (X11)
  std::string ActivationToken;  // XDG_ACTIVATION_TOKEN (Wayland)
};
InstanceStartEnvironment ReadInstanceStartEnvironment();

struct InstanceSettings {
  InstanceStartEnvironment Started;
  std::optional<std::string> Folder{};       // the private runtime folder when not the user's own
  std::optional<DisplayIdentity> Display{};  // the session's display when not the one Qt uses
  int AnswerTimeoutMs = 5000;  // a request unanswered this long: the running copy is taken as hung
  int PeerTimeoutMs = 2000;    // a peer that has not sent its message by then is dropped
};

class QtInstancePlatform final : public QObject, public InstancePlatform {
 public:
  explicit QtInstancePlatform(InstanceSettings settings);
  ~QtInstancePlatform() override;

  bool Hook(InstanceReceiver& receiver) override;
  void Unhook() override;
  MarkerResult CreateMarker() override;
  void ReleaseMarker() override;
  bool Listen() override;
  void Broadcast(const InstanceMessage& message) override;
  void Post(InstancePeer to, const InstanceMessage& message) override;
  std::uint64_t WindowHandle(Form& window) override;
  bool IsMinimised(Form& window) override;
  void Restore(Form& window) override;
  void ActivateWithToken(Form& window, const std::string& token) override;
  void SetForegroundWindow(std::uint64_t window) override;
  std::string ActivationToken() override;

  const InstancePaths& Paths() const { return paths_; }

 private:
  void AcceptPeers();
  void ReadPeer(InstancePeer peer);
  void DropPeer(InstancePeer peer);
  void ConnectToRunningCopy();
  void ReadReply();
  void GiveUpOnAnswer();

  InstanceSettings settings_;
  InstanceReceiver* receiver_ = nullptr;
  InstancePaths paths_;
  InstanceLock lock_;
  std::unique_ptr<QLocalServer> server_;
  struct Peer {
    QLocalSocket* Socket;
    QTimer* Deadline;
  };
  std::map<InstancePeer, Peer> peers_;
  InstancePeer nextPeer_ = 1;
  // The request of a copy that found the marker held, until answered or given up on.
  std::unique_ptr<QLocalSocket> request_;
  std::unique_ptr<QTimer> answerDeadline_;
  std::string requestLine_;
  bool waitingForAnswer_ = false;
};
