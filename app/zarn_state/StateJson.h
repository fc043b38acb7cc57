// A state file's records as JSON and back: an array with one object per record, its
// class under "class" and every streamed field under its own name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/zarn_state/StateLayout.h"

// The most JSON make reads: room for what dump writes for the largest layout.
inline constexpr std::size_t kLargestStateJson = std::size_t{32} << 20;

struct StateDump {
  std::string json;
  // Bytes that a load accepts but that make would write differently (a Boolean other
  // than 0 or 1, a line length above 150, non-zero bytes after a line's text).
  std::vector<std::string> notes;
};

class StatePrototypes;

// Throws StateError when the bytes do not match the layout: a record cut short, bytes left over.
StateDump DumpState(const std::vector<std::uint8_t>& bytes, const std::vector<LayoutEntry>& layout);
// The same into objects made for the layout already: each record is loaded whole into its
// object, so objects that held other records before give the same dump.
StateDump DumpState(const std::vector<std::uint8_t>& bytes, StatePrototypes& objects);

// Throws StateError naming the record and the field for bad JSON, a missing, unknown or
// repeated field, a value out of range for its width, or a line that Windows-1252 or 150
// characters cannot hold; also for JSON larger than kLargestStateJson, or holding more
// values than the layout's records, which is refused while it is parsed.
std::vector<std::uint8_t> MakeState(std::string_view json, const std::vector<LayoutEntry>& layout);
