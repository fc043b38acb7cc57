/*
 * Puts a stream over one POSIX file descriptor, held from the constructor, which opens it or
 * throws, to the destructor. Interrupted reads and writes are repeated; other failures throw with
 * the path and the errno text.
 */
#include "platform/linux/file/FileStream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zarn {

namespace {

std::string Reason(const std::string& path) { return path + ": " + std::strerror(errno); }

}  // namespace

TFileStream::TFileStream(const std::string& path, Mode mode) : path_(path) {
  fd_ = mode == Mode::Read ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC)
                           : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) throw EStreamError("Cannot open " + Reason(path));
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  for (;;) {
    // May give fewer bytes than asked for; 0 means the end of the file.
    const ssize_t n = ::read(fd_, buffer, count);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw EStreamReadError("Cannot read " + Reason(path_));
  }
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    // write may take only a part: if 4 of 10 bytes go, done is 4 and the next call sends the other
    // 6.
    const ssize_t n = ::write(fd_, static_cast<const char*>(buffer) + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw EStreamWriteError("Cannot write " + Reason(path_));
    done += static_cast<std::size_t>(n);
  }
  return done;
}

}  // namespace zarn
