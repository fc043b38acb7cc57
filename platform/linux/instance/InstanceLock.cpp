#include "platform/linux/instance/InstanceLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool LockWithoutWaiting(int fd) {
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0;
}

}  // namespace

// Close-on-exec: a program the launcher starts must not keep the lock after the launcher ends.
MarkerResult InstanceLock::Acquire(int folderFd, const std::string& name) {
  Release();
  const int fd = openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return MarkerResult::Failed;
  if (LockWithoutWaiting(fd)) {
    fd_ = fd;
    return MarkerResult::Created;
  }
  const bool held = errno == EWOULDBLOCK;
  close(fd);
  return held ? MarkerResult::HeldByAnother : MarkerResult::Failed;
}

void InstanceLock::Release() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

// The lock belongs to the open file, which the restarted program shares: taking it again
// through that descriptor succeeds only if it is still held there.
bool InstanceLock::Adopt(int fd) {
  Release();
  if (fd < 0) return false;
  if (!LockWithoutWaiting(fd)) {
    close(fd);
    return false;
  }
  fcntl(fd, F_SETFD, FD_CLOEXEC);
  fd_ = fd;
  return true;
}

int InstanceLock::KeepAcrossExec() {
  if (fd_ < 0 || fcntl(fd_, F_SETFD, 0) != 0) return -1;
  return fd_;
}

bool InstanceLock::IsAt(int folderFd, const std::string& name) const {
  struct stat held{}, named{};
  return fd_ >= 0 && fstat(fd_, &held) == 0 && fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}
