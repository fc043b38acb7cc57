// Files as streams, and replacing a file without losing the old one on failure.
#pragma once

#include <functional>
#include <string>

#include "framework/Stream.h"

// A file opened for reading, or created (truncated) for writing. Failures raise
// EStreamError subclasses whose message names the file and the system's reason.
class TFileStream final : public TStream {
 public:
  enum class Mode { Read, Create };
  TFileStream(const std::string& path, Mode mode);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;
  // Puts what was written on the disk and closes the file.
  void Commit();

 private:
  friend void ReplaceFile(const std::string&, const std::function<void(TStream&)>&);
  TFileStream(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_ = -1;
  std::string path_;
};

// Writes the file through a temporary name in its folder and renames it into place,
// so that a failed write leaves an existing file as it was and no partial file behind.
// A replaced file keeps its permissions.
void ReplaceFile(const std::string& path, const std::function<void(TStream&)>& write);

// The whole file's bytes.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path);
