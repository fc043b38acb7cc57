// Random text made into state records in memory: bytes or a StateError, never a crash.
// The first byte picks the layout, so that well-formed inputs from the corpus reach
// the field checks of every class.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/zarn_state/StateJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const auto layouts = [] {
    std::vector<std::vector<LayoutEntry>> all;
    for (const char* text : {"TTick", "TTSect,TLocoHold", "TDistance,TTrTime", "TSystem:wtt", "TSystem:8",
                             "TSystem:30,TTick,TTSect,TLocoHold,TDistance,TTrTime"})
      all.push_back(ParseStateLayout(text));
    return all;
  }();
  if (size == 0) return 0;
  const auto& layout = layouts[data[0] % layouts.size()];
  try {
    MakeState(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), layout);
  } catch (const StateError&) {
  }
  return 0;
}
