// The layout a state file is read or written with: its classes in stream order.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

// Something in the layout, the file or the JSON does not fit; the message says where.
class StateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct LayoutEntry {
  std::string className;  // as registered
  int rows = 0;           // TSystem only: the writer's screen rows
  bool wtt = false;       // TSystem only: the timetable-window variant, without saved lines
};

inline constexpr int kMinSystemRows = 7;
inline constexpr int kMaxSystemRows = 999;
// The most bytes a layout's records may come to: dump reads no more than the layout's size, and
// neither command makes more objects than fill it. Real saves are a few kilobytes.
inline constexpr std::size_t kLargestStateFile = std::size_t{1} << 20;

// "TSystem:30,TTick,TTSect": class names in any case; TSystem takes ":ROWS" or ":wtt".
// Throws StateError, also when the records would come to more than kLargestStateFile bytes.
std::vector<LayoutEntry> ParseStateLayout(const std::string& text);

// The bytes of one record, and of all the layout's records.
std::size_t RecordSizeOf(const LayoutEntry& entry);
std::size_t LayoutSize(const std::vector<LayoutEntry>& entries);
