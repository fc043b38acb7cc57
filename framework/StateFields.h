// The fields a state object streams, visited in stream order. Each class lists its
// fields once; the reader, the writer, the record size and the zarn-state command
// all follow that list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarn {

// A field's name; index is the element of a pair, -1 for a single value.
struct StateFieldName {
  std::string_view name;
  int index = -1;
};

// Widths in the stream. Integers are signed 32-bit, little-endian; a Boolean is one byte.
inline constexpr std::size_t kIntegerWidth = 4;
inline constexpr std::size_t kValue32Width = 4;
inline constexpr std::size_t kBooleanWidth = 1;
inline constexpr std::size_t kByteWidth = 1;
// A saved line is a short string: a length byte, then up to 150 characters.
inline constexpr std::size_t kSavedLineCapacity = 150;
inline constexpr std::size_t kSavedLineWidth = kSavedLineCapacity + 1;

class StateFields {
 public:
  virtual ~StateFields() = default;
  virtual void Integer(StateFieldName field, std::int32_t& value) = 0;
  // A raw 32-bit value whose meaning is the simulation's.
  virtual void Value32(StateFieldName field, std::uint32_t& value) = 0;
  virtual void Boolean(StateFieldName field, bool& value) = 0;
  virtual void Byte(StateFieldName field, std::uint8_t& value) = 0;
  // As many saved lines as the object holds, each in kSavedLineWidth bytes.
  virtual void SavedLines(StateFieldName field, std::vector<std::string>& lines) = 0;
};

}  // namespace zarn
