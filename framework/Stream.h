// The byte streams the state objects are written to and read from, and their errors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/Exceptions.h"

namespace zarn {

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to count bytes; gives how many were read (fewer at the end of the stream).
  virtual std::size_t Read(void* buffer, std::size_t count) = 0;
  // Writes count bytes; gives how many the stream took.
  virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
};

// Named apart from the component reader's EReadError: both live in one program.
class EStreamError : public EZarnError {
 public:
  using EZarnError::EZarnError;
};
class EStreamReadError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};
class EStreamWriteError : public EStreamError {
 public:
  using EStreamError::EStreamError;
};

// Bytes in memory, read and written at a position, growing as written.
class TMemoryStream final : public TStream {
 public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

  std::size_t Read(void* buffer, std::size_t count) override;
  std::size_t Write(const void* buffer, std::size_t count) override;

  std::size_t Position() const { return position_; }
  void SetPosition(std::size_t position) { position_ = position; }
  const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace zarn
