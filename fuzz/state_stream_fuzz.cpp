// Random bytes read as state files through one of several layouts (the first byte picks it):
// an answer or a StateError, never a crash. A system object of nine rows has two saved lines:
// the lines' loop runs as it does for thirty, in a record of 340 bytes instead of 3.5 KB.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/zarn_state/StateJson.h"
#include "app/zarn_state/StatePrototypes.h"

using namespace zarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Each layout's objects are made once: a system object and its screen cost more to make
  // than most dumps, and a dump loads every record whole into its object.
  static const auto layouts = [] {
    std::vector<std::unique_ptr<StatePrototypes>> all;
    for (const char* text : {"TTick", "TTSect,TLocoHold", "TDistance,TTrTime,TTick", "TSystem:wtt,TTSect",
                             "TSystem:8", "TSystem:9,TTick,TTSect,TLocoHold,TDistance,TTrTime"})
      all.push_back(std::make_unique<StatePrototypes>(ParseStateLayout(text)));
    return all;
  }();
  // The first byte picks one layout: reading through all of them made every run six dumps.
  if (size == 0) return 0;
  const std::vector<std::uint8_t> bytes(data + 1, data + size);
  try {
    DumpState(bytes, *layouts[data[0] % layouts.size()]);
  } catch (const StateError&) {
  }
  return 0;
}
