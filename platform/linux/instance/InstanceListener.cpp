/*
 * Accepts connections from the event loop and hands each descriptor to accepted_. The notifier
 * starts AcceptAll, which empties the queue until accept4 would block, so a blocking socket would
 * hold up the loop.
 */
#include "platform/linux/instance/InstanceListener.h"

#include <cerrno>

#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>

namespace zarn {

namespace {

constexpr int RetryAcceptMs = 100;

}  // namespace

InstanceListener::InstanceListener(std::function<void(int)> accepted) : accepted_(std::move(accepted)) {}

InstanceListener::~InstanceListener() { Close(); }

void InstanceListener::Listen(int fd) {
  Close();
  if (fd < 0) return;
  fd_ = fd;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &InstanceListener::AcceptAll);
}

void InstanceListener::Close() {
  if (fd_ < 0) return;
  notifier_.reset();
  close(fd_);
  fd_ = -1;
}

void InstanceListener::AcceptAll() {
  for (;;) {
    const int peer = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (peer >= 0) {
      accepted_(peer);
      if (fd_ < 0) return;  // the receiver closed this listener
      continue;
    }
    // ECONNABORTED concerns one connection that ended before it was accepted; others may still be
    // queued.
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    // Out of descriptors or memory: waiting connections stay queued until there is room.
    notifier_->setEnabled(false);
    // Left enabled, the notifier would fire again at once for the queued connections. The check
    // covers a Close during the 100 ms, and the context object this cancels the call if the
    // listener is destroyed.
    QTimer::singleShot(RetryAcceptMs, this, [this] {
      if (notifier_) notifier_->setEnabled(true);
    });
    return;
  }
}

}  // namespace zarn
