// The single-instance control on Linux with Qt: a file lock marks the running copy, and
// copies talk over a local socket beside it, in the user's private runtime folder. A copy
// that got no answer (the running one hangs) takes a second lock, the successor's, and
// answers in its place until it can take the marker too. Only the copy holding that lock
// shows itself: the others that got no answer ask again, and reach it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include <QObject>

#include "menu/InstancePlatform.h"
#include "platform/linux/instance/InstanceConnection.h"
#include "platform/linux/instance/InstanceListener.h"
#include "platform/linux/instance/InstanceLock.h"
#include "platform/linux/instance/InstanceNames.h"

class QTimer;
struct xcb_connection_t;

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
  xcb_connection_t* X11 = nullptr;            // that display's connection, when Qt has none
  int SuccessorLock = -1;  // the successor's lock, held by the copy this one was before it restarted
  int AnswerTimeoutMs = 5000;  // a request unanswered this long: the running copy is taken as hung
  int PeerTimeoutMs = 2000;    // a peer that has not sent its message by then is dropped
  int RetryMs = 50;            // between attempts to reach a running copy, or to take a lock
  int WatchMs = 1000;          // how often the copy that answers checks its endpoint is still there
};

// Peers held at once by the copy that answers; more are closed as they arrive.
inline constexpr std::size_t MaxInstancePeers = 16;

class QtInstancePlatform final : public QObject, public InstancePlatform {
 public:
  explicit QtInstancePlatform(InstanceSettings settings);
  ~QtInstancePlatform() override;

  bool Hook(InstanceReceiver& receiver) override;
  std::string FailureDetail() override { return failure_; }
  void Unhook() override;
  MarkerResult CreateMarker() override;
  void ReleaseMarker() override;
  bool Listen() override;
  void Broadcast(const InstanceMessage& message) override;
  void TakeOver() override;
  void Post(InstancePeer to, const InstanceMessage& message) override;
  std::uint64_t WindowHandle(Form& window) override;
  bool IsMinimised(Form& window) override;
  void Restore(Form& window) override;
  void ActivateWithToken(Form& window, const std::string& token) override;
  void SetForegroundWindow(std::uint64_t window) override;
  std::string ActivationToken() override;

  const InstancePaths& Paths() const { return paths_; }
  // This copy asked the running one and took the lack of an answer for a hang.
  bool GaveUp() const { return gaveUp_; }
  // The successor's lock, made to stay open in the program this copy is replaced by, so that
  // no other copy takes it in between; -1 when this copy does not hold it.
  int KeepSuccessorLockAcrossExec() { return successor_.KeepAcrossExec(); }

 private:
  std::optional<std::string> RuntimeFolder(std::string* problem = nullptr) const;
  bool OpenFolder(const std::string& folder);
  void KeepFolder();
  std::string Address(const std::string& name) const;
  bool SuccessorWaiting();
  void AdoptSuccessorLock();
  bool MayStandIn();
  bool ListenHere();
  void WatchEndpoint();
  void TakeOverStep();
  void AcceptPeer(int fd);
  void ReadPeer(InstancePeer peer);
  void DropPeer(InstancePeer peer);
  void ConnectToRunningCopy();
  void RetryRequest();
  void ReadReply();
  void EndRequest();
  void GiveUpOnAnswer();

  InstanceSettings settings_;
  InstanceReceiver* receiver_ = nullptr;
  InstancePaths paths_;
  int folderFd_ = -1;
  InstanceLock lock_;
  InstanceLock successor_;
  InstanceListener listener_;
  std::unique_ptr<QTimer> watch_;     // in the copy that answers
  std::unique_ptr<QTimer> takeOver_;  // in a copy waiting for the locks
  struct Peer {
    InstanceConnection* Connection;  // deleted later: it may be inside its own signal
    QTimer* Deadline;
  };
  std::map<InstancePeer, Peer> peers_;
  InstancePeer nextPeer_ = 1;
  // The request of a copy that found the marker held, until answered or given up on.
  InstanceConnection* request_ = nullptr;  // deleted later, like a peer
  std::unique_ptr<QTimer> answerDeadline_;
  std::unique_ptr<QTimer> retry_;
  std::string requestLine_;
  std::string failure_;  // why Hook failed
  bool waitingForAnswer_ = false;
  bool gaveUp_ = false;
};
