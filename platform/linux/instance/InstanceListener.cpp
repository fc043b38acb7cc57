#include "platform/linux/instance/InstanceListener.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QTimer>

namespace {

constexpr int Backlog = 64;
constexpr int RetryAcceptMs = 100;

}  // namespace

InstanceListener::InstanceListener(std::function<void(int)> accepted) : accepted_(std::move(accepted)) {}

InstanceListener::~InstanceListener() { Close(); }

bool InstanceListener::Listen(int folderFd, const std::string& name, const std::string& address) {
  Close();
  sockaddr_un where{};
  where.sun_family = AF_UNIX;
  if (address.size() >= sizeof where.sun_path) return false;
  std::memcpy(where.sun_path, address.c_str(), address.size() + 1);

  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // Only the copy allowed to answer gets here, so a file in the way is that of a copy that
  // ended or does not answer.
  unlinkat(folderFd, name.c_str(), 0);
  struct stat status{};
  if (bind(fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 || listen(fd, Backlog) != 0 ||
      fstatat(folderFd, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    close(fd);
    return false;
  }
  fchmodat(folderFd, name.c_str(), 0600, 0);
  fd_ = fd;
  folderFd_ = folderFd;
  name_ = name;
  device_ = status.st_dev;
  inode_ = status.st_ino;
  notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &InstanceListener::AcceptAll);
  return true;
}

void InstanceListener::Close() {
  if (fd_ < 0) return;
  notifier_.reset();
  if (StillOwnsName()) unlinkat(folderFd_, name_.c_str(), 0);
  close(fd_);
  fd_ = -1;
}

bool InstanceListener::StillOwnsName() const {
  struct stat status{};
  return fd_ >= 0 && fstatat(folderFd_, name_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
         status.st_dev == device_ && status.st_ino == inode_;
}

void InstanceListener::AcceptAll() {
  for (;;) {
    const int peer = accept4(fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (peer >= 0) {
      accepted_(peer);
      if (fd_ < 0) return;  // the receiver closed this listener
      continue;
    }
    if (errno == EINTR || errno == ECONNABORTED) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return;
    // Out of descriptors or memory: waiting connections stay queued until there is room.
    notifier_->setEnabled(false);
    QTimer::singleShot(RetryAcceptMs, this, [this] {
      if (notifier_) notifier_->setEnabled(true);
    });
    return;
  }
}
