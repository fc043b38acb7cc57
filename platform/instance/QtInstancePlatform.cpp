#include "platform/instance/QtInstancePlatform.h"

#include <cstdlib>

#include <sys/socket.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QLocalServer>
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

QtInstancePlatform::QtInstancePlatform(InstanceSettings settings) : settings_(std::move(settings)) {}

QtInstancePlatform::~QtInstancePlatform() {
  Unhook();
  ReleaseMarker();
}

bool QtInstancePlatform::Hook(InstanceReceiver& receiver) {
  const auto folder = settings_.Folder ? settings_.Folder : PrivateRuntimeFolder();
  if (!folder || !IsPrivateFolder(*folder)) return false;
  paths_ = InstancePathsIn(*folder, getuid(), settings_.Display.value_or(SessionDisplay()));
  receiver_ = &receiver;
  return true;
}

void QtInstancePlatform::Unhook() {
  while (!peers_.empty()) DropPeer(peers_.begin()->first);
  if (server_) {
    server_->close();
    QLocalServer::removeServer(QString::fromStdString(paths_.Socket));
    server_.reset();
  }
  Discard(request_, this);
  answerDeadline_.reset();
  waitingForAnswer_ = false;
  receiver_ = nullptr;
}

MarkerResult QtInstancePlatform::CreateMarker() {
  if (paths_.Lock.empty()) return MarkerResult::Failed;  // no private folder to hold it
  return lock_.Acquire(paths_.Lock);
}

void QtInstancePlatform::ReleaseMarker() { lock_.Release(); }

// Holding the lock, this copy owns the socket's name: a file left by a copy that was
// killed is removed first.
bool QtInstancePlatform::Listen() {
  if (!lock_.Held() || !receiver_) return false;
  const QString name = QString::fromStdString(paths_.Socket);
  QLocalServer::removeServer(name);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(name)) {
    server_.reset();
    return false;
  }
  connect(server_.get(), &QLocalServer::newConnection, this, &QtInstancePlatform::AcceptPeers);
  return true;
}

void QtInstancePlatform::AcceptPeers() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    if (!PeerIsThisUser(*socket)) {
      socket->abort();
      socket->deleteLater();
      continue;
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
  ConnectToRunningCopy();
}

// The running copy takes its lock a moment before it listens: until then, try again.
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
      QTimer::singleShot(50, this, &QtInstancePlatform::ConnectToRunningCopy);
  });
  // A reply that came with the close is still read.
  connect(socket, &QLocalSocket::disconnected, this, [this] {
    ReadReply();
    GiveUpOnAnswer();
  });
  socket->connectToServer(QString::fromStdString(paths_.Socket));
}

void QtInstancePlatform::ReadReply() {
  if (!request_ || !waitingForAnswer_) return;
  bool malformed = false;
  const auto message = ReadLine(*request_, malformed);
  if (malformed) return GiveUpOnAnswer();
  if (!message) return;
  waitingForAnswer_ = false;
  answerDeadline_->stop();
  Discard(request_, this);
  if (receiver_) receiver_->InstanceWndProc(*message, 0);
}

void QtInstancePlatform::GiveUpOnAnswer() {
  if (!waitingForAnswer_) return;
  waitingForAnswer_ = false;
  if (answerDeadline_) answerDeadline_->stop();
  Discard(request_, this);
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
