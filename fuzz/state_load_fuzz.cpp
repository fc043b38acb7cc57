// Random bytes loaded as a save of five state objects: loaded whole, or refused with
// EStateLoadError and every object as it was, byte for byte.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "framework/StateLoad.h"
#include "framework/StateObjects.h"
#include "framework/Stream.h"

using namespace zarn;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TTick tick;
  TTSect section;
  TLocoHold hold;
  TDistance distance;
  TTrTime time;
  tick.SetTick(7);
  hold.SetHoldValue(1, -3);
  time.SetTimeFlag(5);
  const StateObjectList objects{&tick, &section, &hold, &distance, &time};
  auto saved = [&] {
    TMemoryStream stream;
    SaveStates(objects, stream);
    return stream.Bytes();
  };
  // The objects start the same every run: their save is made once.
  static const std::vector<std::uint8_t> before = saved();
  TMemoryStream input(std::vector<std::uint8_t>(data, data + size));
  // A check that refuses some whole saves, so that the undo after a check runs too.
  const StateCheck check = [&] { return tick.Tick() < 0 ? std::string("negative tick") : std::string(); };
  try {
    LoadStates(objects, input, check);
  } catch (const EStateLoadError&) {
    if (saved() != before) fuzz::Fail("a refused save changed the objects");
  }
  return 0;
}
