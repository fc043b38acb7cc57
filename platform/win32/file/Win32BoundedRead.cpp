// Bounded reads on Windows: a file through Win32FileSystem, standard input through the C
// runtime in binary mode, so that the bytes arrive as they were sent.
#include "platform/linux/file/BoundedRead.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "platform/win32/file/Win32FileSystem.h"

namespace zarn {

FileRead ReadRegularFile(const std::string& path, std::size_t limit) {
  return Win32FileSystem().ReadRegularFile(path, limit);
}

FileRead ReadStandardInput(std::size_t limit) {
  FileRead read;
  _setmode(_fileno(stdin), _O_BINARY);
  // One byte more than allowed tells input that is too long from input that just fits.
  std::string bytes(limit + 1, '\0');
  const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), stdin);
  if (std::ferror(stdin)) {
    read.why = FileErrorReason(std::make_error_code(std::errc::io_error));
    return read;
  }
  if (got > limit) {
    read.outcome = FileRead::Outcome::TooLarge;
    read.why = TooLargeReason(limit);
    return read;
  }
  bytes.resize(got);
  read.outcome = FileRead::Outcome::Read;
  read.bytes = std::move(bytes);
  return read;
}

}  // namespace zarn
