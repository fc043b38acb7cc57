#include "platform/instance/InstanceLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// Close-on-exec: a program the launcher starts must not keep the lock after the launcher ends.
MarkerResult InstanceLock::Acquire(const std::string& path) {
  Release();
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return MarkerResult::Failed;
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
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
