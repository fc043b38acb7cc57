// Files as streams.
#pragma once

#include <string>

#include "framework/Stream.h"

namespace zarn {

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

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace zarn
