#include "platform/linux/file/BoundedRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <new>

namespace zarn {

namespace {

FileRead Refused(const std::string& why) { return {FileRead::Outcome::Failed, {}, why}; }

std::string OpenFailure(int error) {
  return error == ENOENT ? "no such file" : FileErrorReason({error, std::generic_category()});
}

// Why a file of this kind is not read, or nothing for a regular file.
const char* NotRegular(const struct stat& status) {
  if (S_ISREG(status.st_mode)) return nullptr;
  return S_ISDIR(status.st_mode) ? "is a folder" : "is not a regular file";
}

// Reads to the end, but never more than limit + 1 bytes: one byte more than allowed tells
// input that is too large from input that just fits.
FileRead ReadLimited(int fd, std::size_t limit, std::size_t expected) {
  FileRead read;
  try {
    read.bytes.reserve(std::min(expected, limit) + 1);
    char block[65536];
    while (read.bytes.size() <= limit) {
      const std::size_t want = std::min(sizeof block, limit + 1 - read.bytes.size());
      const ssize_t got = ::read(fd, block, want);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return Refused(FileErrorReason({errno, std::generic_category()}));
      if (got == 0) {
        read.outcome = FileRead::Outcome::Read;
        return read;
      }
      read.bytes.append(block, static_cast<std::size_t>(got));
    }
  } catch (const std::bad_alloc&) {
    return Refused("out of memory");
  }
  return {FileRead::Outcome::TooLarge, {}, TooLargeReason(limit)};
}

}  // namespace

FileRead ReadRegularFile(const std::string& path, std::size_t limit) {
  if (path.empty()) return Refused("no file name");
  // Looked at before it is opened: opening some devices does something of its own.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return Refused(OpenFailure(errno));
  if (const char* why = NotRegular(status)) return Refused(why);
  // Without waiting: the name may have become a pipe with no writer since.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Refused(OpenFailure(errno));
  FileRead read;
  if (::fstat(fd, &status) != 0)
    read = Refused(FileErrorReason({errno, std::generic_category()}));
  else if (const char* why = NotRegular(status))
    read = Refused(why);
  else if (status.st_size > 0 && static_cast<std::uintmax_t>(status.st_size) > limit)
    read = {FileRead::Outcome::TooLarge, {}, TooLargeReason(limit)};
  else
    read = ReadLimited(fd, limit, static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)));
  ::close(fd);
  return read;
}

FileRead ReadStandardInput(std::size_t limit) { return ReadLimited(STDIN_FILENO, limit, 0); }

}  // namespace zarn
