#include "platform/linux/instance/QtInstancePlatform.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include "framework/Form.h"
#include "platform/linux/instance/InstanceWire.h"
#include "platform/linux/instance/PrivateFolder.h"
#include "platform/linux/instance/X11Activation.h"

namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

DisplayIdentity SessionDisplay() {
  if (OnWayland()) {
    const std::string name = qgetenv("WAYLAND_DISPLAY").toStdString();
    return {"wayland", name.empty() ? "wayland-0" : name};
  }
  if (QGuiApplication::platformName() == QLatin1String("xcb")) return {"x11", qgetenv("DISPLAY").toStdString()};
  return {QGuiApplication::platformName().toStdString(), ""};
}

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

QWidget* WidgetOf(Form& window) { return dynamic_cast<QWidget*>(&window); }

// Closes a connection now and frees it once it has left its own signal.
void Discard(InstanceConnection*& connection) {
  if (!connection) return;
  connection->Close();
  connection->deleteLater();
  connection = nullptr;
}

}  // namespace

InstanceStartEnvironment ReadInstanceStartEnvironment() {
  return {qgetenv("DESKTOP_STARTUP_ID").toStdString(), qgetenv("XDG_ACTIVATION_TOKEN").toStdString()};
}

QtInstancePlatform::QtInstancePlatform(InstanceSettings settings)
    : settings_(std::move(settings)), listener_([this](int fd) { AcceptPeer(fd); }) {}

QtInstancePlatform::~QtInstancePlatform() {
  Unhook();
  ReleaseMarker();
}

bool QtInstancePlatform::Hook(InstanceReceiver& receiver) {
  const auto folder = RuntimeFolder(&failure_);
  if (!folder) return false;
  if (!OpenFolder(*folder)) {
    const std::string why = PrivateFolderProblem(*folder);
    failure_ = "the folder for the single-instance files, " + *folder + ", " +
               (why.empty() ? "cannot be opened: " + std::string(std::strerror(errno)) : why);
    return false;
  }
  failure_.clear();
  receiver_ = &receiver;
  AdoptSuccessorLock();
  return true;
}

std::optional<std::string> QtInstancePlatform::RuntimeFolder(std::string* problem) const {
  return settings_.Folder ? settings_.Folder : PrivateRuntimeFolder(problem);
}

// The files are reached through the folder as it is now, whatever its path's length.
bool QtInstancePlatform::OpenFolder(const std::string& folder) {
  if (!IsPrivateFolder(folder)) return false;
  const int fd = open(folder.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  if (folderFd_ >= 0) close(folderFd_);
  folderFd_ = fd;
  paths_ = InstancePathsIn(folder, getuid(), settings_.Display.value_or(SessionDisplay()));
  return true;
}

// Only a descriptor that is this folder's successor's lock file is taken; any other is closed.
void QtInstancePlatform::AdoptSuccessorLock() {
  const int fd = std::exchange(settings_.SuccessorLock, -1);
  if (fd < 0) return;
  struct stat held{}, named{};
  if (fstat(fd, &held) != 0 || fstatat(folderFd_, paths_.SuccessorName.c_str(), &named, 0) != 0 || held.st_dev != named.st_dev ||
      held.st_ino != named.st_ino) {
    close(fd);
    return;
  }
  successor_.Adopt(fd);
}

void QtInstancePlatform::Unhook() {
  while (!peers_.empty()) DropPeer(peers_.begin()->first);
  watch_.reset();
  takeOver_.reset();
  listener_.Close();
  successor_.Release();
  EndRequest();
  receiver_ = nullptr;
  if (folderFd_ >= 0) close(folderFd_);
  folderFd_ = -1;
}

// A socket path too long for an address is reached through the folder's descriptor.
std::string QtInstancePlatform::Address(const std::string& name) const {
  const std::string path = paths_.Folder + name;
  if (path.size() <= MaxSocketPath) return path;
  return "/proc/self/fd/" + std::to_string(folderFd_) + "/" + name;
}

// A copy that answers in place of a hung running copy keeps the endpoint, even from a copy
// that finds the marker free before the successor could take it.
bool QtInstancePlatform::SuccessorWaiting() {
  if (successor_.Held()) return false;
  InstanceLock probe;
  return probe.Acquire(folderFd_, paths_.SuccessorName) == MarkerResult::HeldByAnother;
}

MarkerResult QtInstancePlatform::CreateMarker() {
  if (paths_.Lock.empty()) return MarkerResult::Failed;  // no private folder to hold it
  if (lock_.Held()) return MarkerResult::Created;
  const MarkerResult result = lock_.Acquire(folderFd_, paths_.LockName);
  if (result == MarkerResult::Created && SuccessorWaiting()) {
    lock_.Release();
    return MarkerResult::HeldByAnother;
  }
  if (result == MarkerResult::Created) successor_.Release();  // the running copy now
  return result;
}

void QtInstancePlatform::ReleaseMarker() { lock_.Release(); }

bool QtInstancePlatform::Listen() {
  if (!lock_.Held() || !receiver_) return false;
  return ListenHere();
}

// Holding the marker or the successor's lock, this copy owns the socket's name: a file in the
// way is that of a copy that was killed, or that does not answer.
bool QtInstancePlatform::ListenHere() {
  if (!watch_) {
    watch_ = std::make_unique<QTimer>();
    connect(watch_.get(), &QTimer::timeout, this, &QtInstancePlatform::WatchEndpoint);
    watch_->start(settings_.WatchMs);
  }
  return listener_.Listen(folderFd_, paths_.SocketName, Address(paths_.SocketName));
}

// The endpoint is set up again when its file went; a successor that took it over keeps it,
// until it ends and leaves the name free. A copy that lost its lock to another keeps out.
void QtInstancePlatform::WatchEndpoint() {
  KeepFolder();
  if (lock_.Held() && !lock_.IsAt(folderFd_, paths_.LockName)) lock_.Acquire(folderFd_, paths_.LockName);
  if (successor_.Held() && !successor_.IsAt(folderFd_, paths_.SuccessorName)) successor_.Acquire(folderFd_, paths_.SuccessorName);
  if (!successor_.Held() && !(lock_.Held() && !SuccessorWaiting())) return listener_.Close();
  if (!listener_.StillOwnsName()) ListenHere();
}

// A cleaner of caches may remove the folder with the files in it: it is made again, and the
// locks and the socket taken again in it, before a new copy takes them for its own.
void QtInstancePlatform::KeepFolder() {
  struct stat opened{}, named{};
  if (fstat(folderFd_, &opened) == 0 && lstat(paths_.Folder.c_str(), &named) == 0 &&
      opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
    return;
  listener_.Close();  // its name went with the folder
  const auto folder = RuntimeFolder();
  if (folder) OpenFolder(*folder);  // else tried again at the next check
}

void QtInstancePlatform::TakeOver() {
  if (!receiver_ || takeOver_) return;
  takeOver_ = std::make_unique<QTimer>();
  connect(takeOver_.get(), &QTimer::timeout, this, &QtInstancePlatform::TakeOverStep);
  takeOver_->start(settings_.RetryMs);
  TakeOverStep();
}

// First the successor's lock, which lets this copy answer; then the marker. One successor
// at a time, so copies waiting together do not take the endpoint from each other.
void QtInstancePlatform::TakeOverStep() {
  if (!takeOver_) return;
  if (!lock_.Held()) {
    if (!successor_.Held() && successor_.Acquire(folderFd_, paths_.SuccessorName) != MarkerResult::Created) return;
    if (!listener_.Listening()) ListenHere();
    if (lock_.Acquire(folderFd_, paths_.LockName) != MarkerResult::Created) return;
  }
  takeOver_->stop();
  takeOver_.release()->deleteLater();  // this may run inside its timeout
  if (!listener_.Listening() || !listener_.StillOwnsName()) ListenHere();
  successor_.Release();
  if (receiver_) receiver_->MarkerTaken();
}

// The peers held at once are bounded, so that a burst of connections cannot use up this
// copy's descriptors: the excess is closed at once, and a later copy among it asks again.
void QtInstancePlatform::AcceptPeer(int fd) {
  if (peers_.size() >= MaxInstancePeers) {
    close(fd);
    return;
  }
  const InstancePeer peer = nextPeer_++;
  auto* connection = new InstanceConnection(fd, [this, peer] { ReadPeer(peer); });
  connection->setParent(this);  // freed with the platform if no event loop runs again
  if (!connection->PeerIsThisUser()) return Discard(connection);
  auto* deadline = new QTimer(connection);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, this, [this, peer] { DropPeer(peer); });
  peers_[peer] = {connection, deadline};
  deadline->start(settings_.PeerTimeoutMs);
  ReadPeer(peer);
}

// One message per connection: whatever the receiver did not answer is closed.
void QtInstancePlatform::ReadPeer(InstancePeer peer) {
  const auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  std::string line;
  const auto read = found->second.Connection->ReadLine(line);
  if (read == InstanceConnection::Read::Pending) return;
  const auto message = read == InstanceConnection::Read::Line ? DecodeInstanceMessage(line) : std::nullopt;
  if (message) {
    found->second.Deadline->stop();
    if (receiver_) receiver_->InstanceWndProc(*message, peer);
  }
  DropPeer(peer);
}

void QtInstancePlatform::DropPeer(InstancePeer peer) {
  const auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  InstanceConnection* connection = found->second.Connection;
  peers_.erase(found);
  Discard(connection);
}

// The reply is written whole into the socket's buffer, so the connection closes at once.
void QtInstancePlatform::Post(InstancePeer to, const InstanceMessage& message) {
  const auto found = peers_.find(to);
  if (found == peers_.end()) return;
  found->second.Connection->Write(EncodeInstanceMessage(message));
  DropPeer(to);
}

void QtInstancePlatform::Broadcast(const InstanceMessage& message) {
  if (!receiver_) return;
  requestLine_ = EncodeInstanceMessage(message);
  waitingForAnswer_ = true;
  answerDeadline_ = std::make_unique<QTimer>();
  answerDeadline_->setSingleShot(true);
  connect(answerDeadline_.get(), &QTimer::timeout, this, &QtInstancePlatform::GiveUpOnAnswer);
  answerDeadline_->start(settings_.AnswerTimeoutMs);
  retry_ = std::make_unique<QTimer>();
  retry_->setSingleShot(true);
  connect(retry_.get(), &QTimer::timeout, this, &QtInstancePlatform::RetryRequest);
  // The copy this one was before it restarted already waited, and won the right to stand in.
  if (successor_.Held()) return answerDeadline_->start(0);
  ConnectToRunningCopy();
}

void QtInstancePlatform::ConnectToRunningCopy() {
  if (!waitingForAnswer_) return;
  Discard(request_);
  auto connection = InstanceConnection::Connect(Address(paths_.SocketName), [this] { ReadReply(); });
  // None listens yet (the running copy takes its lock a moment before it listens), or it
  // is ending, or it has no room: ask again shortly.
  if (!connection) return retry_->start(settings_.RetryMs);
  if (!connection->PeerIsThisUser()) {
    connection->Close();
    return GiveUpOnAnswer();
  }
  connection->Write(requestLine_);
  connection->setParent(this);
  request_ = connection.release();
}

// The copy asked may have ended: if the marker is free now, this copy is the one to run.
void QtInstancePlatform::RetryRequest() {
  if (!waitingForAnswer_) return;
  if (CreateMarker() == MarkerResult::Created) return GiveUpOnAnswer();
  ConnectToRunningCopy();
}

// A close without a reply is a copy that was ending, or that had no room for this one: ask again.
void QtInstancePlatform::ReadReply() {
  if (!request_ || !waitingForAnswer_) return;
  std::string line;
  switch (request_->ReadLine(line)) {
    case InstanceConnection::Read::Pending:
      return;
    case InstanceConnection::Read::Closed:
      Discard(request_);
      return retry_->start(settings_.RetryMs);
    case InstanceConnection::Read::Malformed:
      return GiveUpOnAnswer();
    case InstanceConnection::Read::Line:
      break;
  }
  const auto message = DecodeInstanceMessage(line);
  if (!message) return GiveUpOnAnswer();
  EndRequest();
  if (receiver_) receiver_->InstanceWndProc(*message, 0);
}

void QtInstancePlatform::EndRequest() {
  waitingForAnswer_ = false;
  if (answerDeadline_) answerDeadline_->stop();
  if (retry_) retry_->stop();
  Discard(request_);
}

// Of the copies that got no answer, the one that takes the successor's lock stands in for the
// hung copy; another copy already holds it: this one asks again, and so reaches that one once
// it listens.
bool QtInstancePlatform::MayStandIn() {
  if (lock_.Held() || successor_.Held()) return true;
  return successor_.Acquire(folderFd_, paths_.SuccessorName) != MarkerResult::HeldByAnother;
}

void QtInstancePlatform::GiveUpOnAnswer() {
  if (!waitingForAnswer_) return;
  if (!MayStandIn()) {
    Discard(request_);
    answerDeadline_->start(settings_.AnswerTimeoutMs);
    return retry_->start(settings_.RetryMs);
  }
  gaveUp_ = true;
  EndRequest();
  if (receiver_) receiver_->NoAnswer();
}

std::uint64_t QtInstancePlatform::WindowHandle(Form& window) {
  QWidget* widget = WidgetOf(window);
  return widget ? static_cast<std::uint64_t>(widget->winId()) : 0;
}

bool QtInstancePlatform::IsMinimised(Form& window) {
  QWidget* widget = WidgetOf(window);
  return widget && widget->isMinimized();
}

// The window is mapped again before the reply goes out, so the window manager sees it
// restored before the asking copy's activation request.
void QtInstancePlatform::Restore(Form& window) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return;
  widget->showNormal();
  if (xcb_connection_t* connection = X11Connection()) xcb_flush(connection);
}

void QtInstancePlatform::ActivateWithToken(Form& window, const std::string& token) {
  QWidget* widget = WidgetOf(window);
  if (!widget || !OnWayland()) return;
  // Qt hands this token to the compositor with the next activation; without one the
  // compositor decides, and may only mark the window as wanting attention.
  if (!token.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
  widget->raise();
  widget->activateWindow();
}

void QtInstancePlatform::SetForegroundWindow(std::uint64_t window) {
  xcb_connection_t* connection = settings_.X11 ? settings_.X11 : X11Connection();
  if (!connection) return;  // elsewhere the running copy raised itself
  const std::string& startupId = settings_.Started.StartupId;
  RequestActiveWindow(connection, static_cast<std::uint32_t>(window), StartupIdTimestamp(startupId));
  EndStartupNotification(connection, startupId);
}

std::string QtInstancePlatform::ActivationToken() { return OnWayland() ? settings_.Started.ActivationToken : ""; }
