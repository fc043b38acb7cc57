// Random bytes read as state files through one of several layouts (the first byte picks it):
// an answer or a StateError, never a crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/zarn_state/StateJson.h"

using namespace zarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto layouts = [] {
    std::vector<std::vector<LayoutEntry>> all;
    for (const char* text : {"TTick", "TTSect,TLocoHold", "TDistance,TTrTime,TTick", "TSystem:wtt,TTSect",
                             "TSystem:8", "TSystem:30,TTick,TTSect,TLocoHold,TDistance,TTrTime"})
      all.push_back(ParseStateLayout(text));
    return all;
  }();
  // The first byte picks one layout: reading through all of them made every run six dumps.
  if (size == 0) return 0;
  const std::vector<std::uint8_t> bytes(data + 1, data + size);
  try {
    DumpState(bytes, layouts[data[0] % layouts.size()]);
  } catch (const StateError&) {
  }
  return 0;
}
