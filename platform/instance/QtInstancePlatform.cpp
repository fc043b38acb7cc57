#include "platform/instance/QtInstancePlatform.h"

#include <cstdlib>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include "framework/Form.h"
#include "platform/instance/InstanceWire.h"
#include "platform/instance/PrivateFolder.h"
#include "platform/instance/X11Activation.h"

namespace {

// Only the same user may talk to a copy, whichever end of the socket it is.
bool PeerIsThisUser(const QLocalSocket& socket) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  const auto fd = static_cast<int>(socket.socketDescriptor());
  return fd >= 0 && getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
         credentials.uid == getuid();
}

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

DisplayIdentity SessionDisplay() {
  if (OnWayland()) {
    const std::string name = Environment("WAYLAND_DISPLAY");
    return {"wayland", name.empty() ? "wayland-0" : name};
  }
  if (QGuiApplication::platformName() == QLatin1String("xcb")) return {"x11", Environment("DISPLAY")};
  return {QGuiApplication::platformName().toStdString(), ""};
}

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

QWidget* WidgetOf(Form& window) { return dynamic_cast<QWidget*>(&window); }

// A peer's line is read whole or not at all: nothing in it is trusted before its end.
std::optional<InstanceMessage> ReadLine(QLocalSocket& socket, bool& malformed) {
  malformed = false;
  if (!socket.canReadLine()) {
    malformed = socket.bytesAvailable() >= static_cast<qint64>(MaxInstanceLine);
    return std::nullopt;
  }
  QByteArray line = socket.readLine(MaxInstanceLine + 1);
  line.chop(1);
  auto message = DecodeInstanceMessage(std::string_view(line.constData(), static_cast<std::size_t>(line.size())));
  malformed = !message;
  return message;
}

void Discard(std::unique_ptr<QLocalSocket>& socket, QObject* owner) {
  if (!socket) return;
  QObject::disconnect(socket.get(), nullptr, owner, nullptr);
  socket->abort();
  socket.release()->deleteLater();  // it may be inside one of its own signals
}

}  // namespace

InstanceStartEnvironment ReadInstanceStartEnvironment() {
  return {Environment("DESKTOP_STARTUP_ID"), Environment("XDG_ACTIVATION_TOKEN")};
}

QtInstancePlatform::QtInstancePlatform(InstanceSettings settings)
    : settings_(std::move(settings)), listener_([this](int fd) { AcceptPeer(fd); }) {}

QtInstancePlatform::~QtInstancePlatform() {
  Unhook();
  ReleaseMarker();
}

bool QtInstancePlatform::Hook(InstanceReceiver& receiver) {
  const auto folder = settings_.Folder ? settings_.Folder : PrivateRuntimeFolder();
  if (!folder || !IsPrivateFolder(*folder)) return false;
  // The files are reached through the folder as it is now, whatever its path's length.
  const int fd = open(folder->c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  if (folderFd_ >= 0) close(folderFd_);
  folderFd_ = fd;
  paths_ = InstancePathsIn(*folder, getuid(), settings_.Display.value_or(SessionDisplay()));
  receiver_ = &receiver;
  return true;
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
  return probe.Acquire(paths_.Successor) == MarkerResult::HeldByAnother;
}

MarkerResult QtInstancePlatform::CreateMarker() {
  if (paths_.Lock.empty()) return MarkerResult::Failed;  // no private folder to hold it
  if (lock_.Held()) return MarkerResult::Created;
  const MarkerResult result = lock_.Acquire(paths_.Lock);
  if (result != MarkerResult::Created || !SuccessorWaiting()) return result;
  lock_.Release();
  return MarkerResult::HeldByAnother;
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
// until it ends and leaves the name free.
void QtInstancePlatform::WatchEndpoint() {
  if (listener_.StillOwnsName()) return;
  if (successor_.Held() || (lock_.Held() && !SuccessorWaiting())) {
    ListenHere();
    return;
  }
  listener_.Close();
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
    if (!successor_.Held()) {
      if (successor_.Acquire(paths_.Successor) != MarkerResult::Created) return;
      ListenHere();
    }
    if (lock_.Acquire(paths_.Lock) != MarkerResult::Created) return;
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
  auto* socket = new QLocalSocket;
  if (!socket->setSocketDescriptor(fd)) {
    close(fd);
    delete socket;
    return;
  }
  if (!PeerIsThisUser(*socket)) {
    socket->abort();
    delete socket;
    return;
  }
  const InstancePeer peer = nextPeer_++;
  socket->setReadBufferSize(MaxInstanceLine);
  auto* deadline = new QTimer(socket);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, this, [this, peer] { DropPeer(peer); });
  connect(socket, &QLocalSocket::readyRead, this, [this, peer] { ReadPeer(peer); });
  connect(socket, &QLocalSocket::disconnected, this, [this, peer] { DropPeer(peer); });
  peers_[peer] = {socket, deadline};
  deadline->start(settings_.PeerTimeoutMs);
  if (socket->bytesAvailable() > 0) ReadPeer(peer);
}

// One message per connection: whatever the receiver did not answer is closed.
void QtInstancePlatform::ReadPeer(InstancePeer peer) {
  const auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  bool malformed = false;
  const auto message = ReadLine(*found->second.Socket, malformed);
  if (malformed) DropPeer(peer);
  if (!message) return;
  found->second.Deadline->stop();
  if (receiver_) receiver_->InstanceWndProc(*message, peer);
  DropPeer(peer);
}

void QtInstancePlatform::DropPeer(InstancePeer peer) {
  const auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  QLocalSocket* socket = found->second.Socket;
  peers_.erase(found);
  disconnect(socket, nullptr, this, nullptr);
  socket->abort();
  socket->deleteLater();
}

void QtInstancePlatform::Post(InstancePeer to, const InstanceMessage& message) {
  const auto found = peers_.find(to);
  if (found == peers_.end()) return;
  QLocalSocket* socket = found->second.Socket;
  peers_.erase(found);
  disconnect(socket, nullptr, this, nullptr);
  socket->write(EncodeInstanceMessage(message).c_str());
  // Closes once the reply is written; a peer that has gone makes this fail harmlessly.
  connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
  socket->disconnectFromServer();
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
  ConnectToRunningCopy();
}

void QtInstancePlatform::ConnectToRunningCopy() {
  if (!waitingForAnswer_) return;
  Discard(request_, this);
  request_ = std::make_unique<QLocalSocket>();
  request_->setReadBufferSize(MaxInstanceLine);
  QLocalSocket* socket = request_.get();
  connect(socket, &QLocalSocket::connected, this, [this, socket] {
    if (!PeerIsThisUser(*socket)) return GiveUpOnAnswer();
    socket->write(requestLine_.c_str());
    socket->flush();
  });
  connect(socket, &QLocalSocket::readyRead, this, &QtInstancePlatform::ReadReply);
  connect(socket, &QLocalSocket::errorOccurred, this, [this](QLocalSocket::LocalSocketError error) {
    if (error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError)
      retry_->start(settings_.RetryMs);
  });
  // A reply that came with the close is still read; a close without one is a copy that was
  // ending, or that had no room for this one: ask again.
  connect(socket, &QLocalSocket::disconnected, this, [this] {
    ReadReply();
    if (waitingForAnswer_) retry_->start(settings_.RetryMs);
  });
  socket->connectToServer(QString::fromStdString(Address(paths_.SocketName)));
}

// The copy asked may have ended: if the marker is free now, this copy is the one to run.
void QtInstancePlatform::RetryRequest() {
  if (!waitingForAnswer_) return;
  if (CreateMarker() == MarkerResult::Created) return GiveUpOnAnswer();
  ConnectToRunningCopy();
}

void QtInstancePlatform::ReadReply() {
  if (!request_ || !waitingForAnswer_) return;
  bool malformed = false;
  const auto message = ReadLine(*request_, malformed);
  if (malformed) return GiveUpOnAnswer();
  if (!message) return;
  EndRequest();
  if (receiver_) receiver_->InstanceWndProc(*message, 0);
}

void QtInstancePlatform::EndRequest() {
  waitingForAnswer_ = false;
  if (answerDeadline_) answerDeadline_->stop();
  if (retry_) retry_->stop();
  Discard(request_, this);
}

void QtInstancePlatform::GiveUpOnAnswer() {
  if (!waitingForAnswer_) return;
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
  xcb_connection_t* connection = X11Connection();
  if (!connection) return;  // elsewhere the running copy raised itself
  const std::string& startupId = settings_.Started.StartupId;
  RequestActiveWindow(connection, static_cast<std::uint32_t>(window), StartupIdTimestamp(startupId));
  EndStartupNotification(connection, startupId);
}

std::string QtInstancePlatform::ActivationToken() { return OnWayland() ? settings_.Started.ActivationToken : ""; }
