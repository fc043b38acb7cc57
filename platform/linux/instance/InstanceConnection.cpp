/*
 * Carries lines of text over one connected socket. A notifier calls the owner's function when the
 * socket is readable, ReadLine gathers pieces in buffer_ until a line feed arrives, and Write
 * sends without waiting. After Close, reading gives Closed and writing gives false.
 */
#include "platform/linux/instance/InstanceConnection.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>

#include "platform/linux/instance/InstanceWire.h"

namespace zarn {

InstanceConnection::InstanceConnection(int fd, std::function<void()> readable)
    : fd_(fd), notifier_(std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read)) {
  connect(notifier_.get(), &QSocketNotifier::activated, this, [readable = std::move(readable)] { readable(); });
}

InstanceConnection::~InstanceConnection() { Close(); }

InstanceConnection::Read InstanceConnection::ReadLine(std::string& line) {
  if (fd_ < 0) return Read::Closed;
  for (;;) {
    // Searched before receiving: an earlier recv may have brought this line too, and the notifier
    // does not fire for bytes already in buffer_.
    const auto end = buffer_.find('\n');
    if (end != std::string::npos) {
      line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return Read::Line;
    }
    if (buffer_.size() >= MaxInstanceLine) return Read::Malformed;
    char chunk[MaxInstanceLine];
    // Asks only for the room left: with 500 bytes held, at most 12 more. The descriptor must be
    // non-blocking, or this would wait instead of giving Pending.
    const ssize_t got = recv(fd_, chunk, MaxInstanceLine - buffer_.size(), 0);
    if (got > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Read::Pending;
    return Read::Closed;  // the end, or a failed connection
  }
}

bool InstanceConnection::Write(const std::string& text) {
  if (fd_ < 0) return false;
  ssize_t sent;
  do {
    sent = send(fd_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  } while (sent < 0 && errno == EINTR);
  return sent == static_cast<ssize_t>(text.size());
}

bool InstanceConnection::PeerIsThisUser() const {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  return fd_ >= 0 && getsockopt(fd_, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
         credentials.uid == geteuid();
}

void InstanceConnection::Close() {
  if (fd_ < 0) return;
  // Comes before the close, as the system may give the same number to another file.
  notifier_->setEnabled(false);
  close(fd_);
  fd_ = -1;
}

}  // namespace zarn
