// The layout a state file is read or written with: its classes in stream order.
#pragma once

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

// "TSystem:30,TTick,TTSect": class names in any case; TSystem takes ":ROWS" or ":wtt".
// Throws StateError.
std::vector<LayoutEntry> ParseStateLayout(const std::string& text);
