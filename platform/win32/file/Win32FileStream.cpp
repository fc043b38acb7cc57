// Files as streams on Windows, through the C runtime's low-level files: UTF-8 paths opened
// by their wide names, binary mode (no line-end translation), handles not inherited by children.
#include "platform/linux/file/FileStream.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <algorithm>

#include "platform/win32/file/Win32Utf8.h"

namespace zarn {

namespace {

std::string Reason(const std::string& path) { return path + ": " + std::strerror(errno); }

// The runtime reads and writes at most INT_MAX bytes at a time.
unsigned Chunk(std::size_t count) { return static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)); }

}  // namespace

TFileStream::TFileStream(const std::string& path, Mode mode) : path_(path) {
  const std::wstring name = WideOf(path);
  fd_ = mode == Mode::Read ? _wopen(name.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT)
                           : _wopen(name.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT,
                                   _S_IREAD | _S_IWRITE);
  if (fd_ < 0) throw EStreamError("Cannot open " + Reason(path));
}

TFileStream::~TFileStream() {
  if (fd_ >= 0) _close(fd_);
}

std::size_t TFileStream::Read(void* buffer, std::size_t count) {
  const int n = _read(fd_, buffer, Chunk(count));
  if (n < 0) throw EStreamReadError("Cannot read " + Reason(path_));
  return static_cast<std::size_t>(n);
}

std::size_t TFileStream::Write(const void* buffer, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    const int n = _write(fd_, static_cast<const char*>(buffer) + done, Chunk(count - done));
    if (n <= 0) throw EStreamWriteError("Cannot write " + Reason(path_));
    done += static_cast<std::size_t>(n);
  }
  return done;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
  TFileStream file(path, TFileStream::Mode::Read);
  std::vector<std::uint8_t> bytes;
  std::uint8_t block[65536];
  while (const std::size_t n = file.Read(block, sizeof block)) bytes.insert(bytes.end(), block, block + n);
  return bytes;
}

}  // namespace zarn
