// Random bytes read as state files through several layouts: an answer or a StateError,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/zarn_state/StateJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto layouts = [] {
    std::vector<std::vector<LayoutEntry>> all;
    for (const char* text : {"TTick", "TTSect,TLocoHold", "TDistance,TTrTime,TTick", "TSystem:wtt,TTSect",
                             "TSystem:8", "TSystem:30,TTick,TTSect,TLocoHold,TDistance,TTrTime"})
      all.push_back(ParseStateLayout(text));
    return all;
  }();
  const std::vector<std::uint8_t> bytes(data, data + size);
  for (const auto& layout : layouts) {
    try {
      DumpState(bytes, layout);
    } catch (const StateError&) {
    }
  }
  return 0;
}
