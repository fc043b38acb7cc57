// Texts with a fixed capacity are cut at it.
#pragma once

#include <cstddef>
#include <string>

namespace zarn {

inline std::string CutTo(std::string text, std::size_t capacity) {
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

}  // namespace zarn
