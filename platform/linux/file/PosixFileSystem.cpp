#include "platform/linux/file/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "platform/linux/file/BoundedRead.h"

namespace zarn {

namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code Result(int status) { return status == 0 ? std::error_code() : LastError(); }

// flock's lock belongs to the open file: it ends when the descriptor is closed.
class PosixFileLock final : public FileLock {
 public:
  explicit PosixFileLock(int fd) : fd_(fd) {}
  ~PosixFileLock() override { ::close(fd_); }
  PosixFileLock(const PosixFileLock&) = delete;
  PosixFileLock& operator=(const PosixFileLock&) = delete;

 private:
  int fd_;
};

class PosixNewFile final : public NewFile {
 public:
  explicit PosixNewFile(int fd) : fd_(fd) {}
  ~PosixNewFile() override {
    if (fd_ >= 0) ::close(fd_);
  }
  PosixNewFile(const PosixNewFile&) = delete;
  PosixNewFile& operator=(const PosixNewFile&) = delete;

  std::error_code Write(const std::uint8_t* data, std::size_t size) override {
    std::size_t done = 0;
    while (done < size) {
      const ssize_t n = ::write(fd_, data + done, size - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return LastError();
      if (n == 0) return std::make_error_code(std::errc::no_space_on_device);
      done += static_cast<std::size_t>(n);
    }
    return {};
  }

  std::error_code TakeAccessOf(const std::string& replaced) override {
    struct stat old {}, now {};
    if (::stat(replaced.c_str(), &old) != 0 || ::fstat(fd_, &now) != 0) return LastError();
    // Root replacing a user's file gives it back to that user. Anyone else may only pass on a
    // group of their own; the file is then theirs, as any file they write.
    if ((old.st_uid != now.st_uid || old.st_gid != now.st_gid) && ::fchown(fd_, old.st_uid, old.st_gid) != 0)
      (void)!::fchown(fd_, static_cast<uid_t>(-1), old.st_gid);
    // After the owner: a change of owner may clear the set-user-ID and set-group-ID bits.
    return Result(::fchmod(fd_, old.st_mode & 07777));
  }

  std::error_code Sync() override {
    for (;;) {
      if (::fsync(fd_) == 0) return {};
      if (errno != EINTR) return LastError();
    }
  }

  std::error_code Close() override {
    const int fd = fd_;
    fd_ = -1;
    // Not repeated after EINTR: the descriptor is gone either way on Linux.
    return Result(::close(fd));
  }

 private:
  int fd_;
};

}  // namespace

std::error_code PosixFileSystem::CheckWritable(const std::string& name) {
  // The effective user, as the system checks when the file is opened.
  return Result(::faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS));
}

std::unique_ptr<NewFile> PosixFileSystem::CreateNew(const std::string& name, std::error_code& error) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = LastError();
    return nullptr;
  }
  error.clear();
  return std::make_unique<PosixNewFile>(fd);
}

std::error_code PosixFileSystem::Replace(const std::string& from, const std::string& to) {
  return Result(std::rename(from.c_str(), to.c_str()));
}

std::error_code PosixFileSystem::SyncFolder(const std::string& folder) {
  // A folder the user may write but not read cannot be opened to be flushed; the file system
  // then keeps its own pace, as it does for every program. Any other failure (an I/O error)
  // leaves the new name unflushed and is said.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno == EACCES ? std::error_code() : LastError();
  int status;
  while ((status = ::fsync(fd)) != 0 && errno == EINTR) {
  }
  const std::error_code error = status == 0 ? std::error_code() : LastError();
  ::close(fd);
  // Some file systems have nothing to flush for a folder and say so.
  if (error == std::errc::invalid_argument || error == std::errc::not_supported ||
      error == std::errc::operation_not_supported || error == std::errc::read_only_file_system)
    return {};
  return error;
}

void PosixFileSystem::Remove(const std::string& name) { ::unlink(name.c_str()); }

FileRead PosixFileSystem::ReadRegularFile(const std::string& name, std::size_t limit) {
  return zarn::ReadRegularFile(name, limit);
}

// Tried again every 20 ms rather than waited for, so that a holder that never lets go costs
// the wait and no more.
std::unique_ptr<FileLock> PosixFileSystem::Lock(const std::string& name, std::chrono::milliseconds wait,
                                                std::error_code& error) {
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
  if (fd < 0) {
    error = LastError();
    return nullptr;
  }
  const auto until = std::chrono::steady_clock::now() + wait;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno == EWOULDBLOCK ? std::make_error_code(std::errc::resource_unavailable_try_again) : LastError();
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
      ::close(fd);
      return nullptr;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  error.clear();
  return std::make_unique<PosixFileLock>(fd);
}

}  // namespace zarn
