#include "platform/linux/instance/QtInstancePlatform.h"

#include <utility>

#include <unistd.h>

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include "framework/Form.h"
#include "platform/linux/instance/InstanceWire.h"
#include "platform/linux/instance/X11Activation.h"

namespace zarn {

namespace {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

xcb_connection_t* X11Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

QWidget* WidgetOf(Form* window) { return window ? dynamic_cast<QWidget*>(window) : nullptr; }

// Closes a connection now and frees it once it has left its own signal.
void Discard(InstanceConnection* connection) {
  connection->Close();
  connection->deleteLater();
}

}  // namespace

QtInstancePlatform::QtInstancePlatform(InstanceStart start, int peerTimeoutMs)
    : start_(std::move(start)), peerTimeoutMs_(peerTimeoutMs), listener_([this](int fd) { AcceptPeer(fd); }) {}

QtInstancePlatform::~QtInstancePlatform() {
  Unhook();
  if (start_.Listener >= 0) close(start_.Listener);
}

// Without a name held there is nothing later copies could reach this one by.
bool QtInstancePlatform::Hook(InstanceReceiver& receiver) {
  if (start_.Listener < 0) return false;
  receiver_ = &receiver;
  listener_.Listen(std::exchange(start_.Listener, -1));
  return true;
}

// Closing the socket frees the name: the next start is a first start again.
void QtInstancePlatform::Unhook() {
  while (!peers_.empty()) DropPeer(peers_.begin()->first);
  listener_.Close();
  receiver_ = nullptr;
}

// The peers held at once are bounded, so that a burst of connections cannot use up this
// copy's descriptors: the excess is closed at once, and a later copy among it asks again.
void QtInstancePlatform::AcceptPeer(int fd) {
  if (peers_.size() >= MaxInstancePeers) {
    close(fd);
    return;
  }
  const Peer peer = nextPeer_++;
  auto* connection = new InstanceConnection(fd, [this, peer] { ReadPeer(peer); });
  connection->setParent(this);  // freed with the platform if no event loop runs again
  if (!connection->PeerIsThisUser()) return Discard(connection);
  auto* deadline = new QTimer(connection);
  deadline->setSingleShot(true);
  connect(deadline, &QTimer::timeout, this, [this, peer] { DropPeer(peer); });
  peers_[peer] = {connection, deadline};
  deadline->start(peerTimeoutMs_);
  ReadPeer(peer);
}

// One request per connection, answered once the receiver has done what it asks.
void QtInstancePlatform::ReadPeer(Peer peer) {
  const auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  InstanceConnection* connection = found->second.Socket;
  std::string line;
  const auto read = connection->ReadLine(line);
  if (read == InstanceConnection::Read::Pending) return;
  const auto message = read == InstanceConnection::Read::Line ? DecodeInstanceMessage(line) : std::nullopt;
  if (message && message->Kind == InstanceRequest && receiver_) {
    found->second.Deadline->stop();
    receiver_->InstanceWndProc(message->Token);
    connection->Write(EncodeInstanceMessage({InstanceReply, {}}));
  }
  DropPeer(peer);
}

void QtInstancePlatform::DropPeer(Peer peer) {
  const auto found = peers_.find(peer);
  if (found == peers_.end()) return;
  InstanceConnection* connection = found->second.Socket;
  peers_.erase(found);
  Discard(connection);
}

bool QtInstancePlatform::IsMinimised(Form& window) {
  QWidget* widget = WidgetOf(&window);
  return widget && widget->isMinimized();
}

// The window is mapped again before it is activated, so the window manager sees it restored.
void QtInstancePlatform::Restore(Form& window) {
  QWidget* widget = WidgetOf(&window);
  if (!widget) return;
  widget->showNormal();
  if (xcb_connection_t* connection = X11Connection()) xcb_flush(connection);
}

// On X11 the window is activated as a task bar does it (a program's own request may be
// refused as stealing the focus), with the time of the asking copy's start-up id, and that
// start-up's feedback ended. On Wayland only the compositor may raise a window, and only
// with the asking copy's activation token; without one it may just mark it.
void QtInstancePlatform::Activate(Form* window, const std::string& token) {
  QWidget* widget = WidgetOf(window);
  xcb_connection_t* connection = OnWayland() ? nullptr : X11Connection();
  if (connection) {
    if (widget) RequestActiveWindow(connection, static_cast<std::uint32_t>(widget->winId()), StartupIdTimestamp(token));
    EndStartupNotification(connection, token);
    return;
  }
  if (!widget) return;
  if (OnWayland() && !token.empty()) qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(token));
  widget->raise();
  widget->activateWindow();
}

}  // namespace zarn
