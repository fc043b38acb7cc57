// A memory stream that takes only so many bytes, as a full disk or a closed pipe does.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "framework/Stream.h"

namespace zarn {

class LimitedStream final : public TStream {
 public:
  explicit LimitedStream(std::size_t room) : room_(room) {}
  std::size_t Read(void*, std::size_t) override { return 0; }
  std::size_t Write(const void* buffer, std::size_t count) override {
    const std::size_t n = std::min(count, room_ - Bytes.size());
    const auto* p = static_cast<const std::uint8_t*>(buffer);
    Bytes.insert(Bytes.end(), p, p + n);
    return n;
  }
  std::vector<std::uint8_t> Bytes;

 private:
  std::size_t room_;
};

}  // namespace zarn
