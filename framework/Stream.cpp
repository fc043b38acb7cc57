/*
 * Reading and writing share one position, so bytes just written are read back only after
 * SetPosition(0).
 */
#include "framework/Stream.h"

#include <algorithm>
#include <cstring>

namespace zarn {

std::size_t TMemoryStream::Read(void* buffer, std::size_t count) {
  // A position set past the end gives 0 here instead of wrapping the unsigned subtraction.
  const std::size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
  const std::size_t n = std::min(count, available);
  if (n > 0) std::memcpy(buffer, bytes_.data() + position_, n);
  position_ += n;
  return n;
}

std::size_t TMemoryStream::Write(const void* buffer, std::size_t count) {
  if (count == 0) return 0;
  if (bytes_.size() < position_ + count) bytes_.resize(position_ + count);
  std::memcpy(bytes_.data() + position_, buffer, count);
  position_ += count;
  return count;
}

}  // namespace zarn
