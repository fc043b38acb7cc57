// The stored AM slots ("AMArrayData") as raw bytes straight to the generator's reader, which any
// filer may call without the component file's checks; then a tone is built from what was read.
#include <bit>
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "tonegen/Component.h"
#include "tonegen/ToneGen.h"

using namespace zarn;

namespace {

bool SameSlots(const TAMSlots& a, const TAMSlots& b) {
  for (int i = 0; i < AMSlotCount; ++i) {
    if (a.amplitudes[i] != b.amplitudes[i] || a.waveforms[i] != b.waveforms[i] ||
        std::bit_cast<std::uint32_t>(a.frequencies[i]) != std::bit_cast<std::uint32_t>(b.frequencies[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // The first byte picks the tone the slots are mixed into; the rest is the stored block.
  const std::uint8_t choice = data[0];
  std::istringstream in{std::string(fuzz::Bytes(data + 1, size - 1))};
  TToneGen tone(nullptr);
  try {
    tone.ReadAMData(in);
  } catch (const EReadError&) {
    // The slots read before the short read stay.
  }

  // What is written reads back the same.
  std::ostringstream out;
  tone.WriteAMData(out);
  TToneGen copy(nullptr);
  std::istringstream again(out.str());
  try {
    copy.ReadAMData(again);
  } catch (const EReadError&) {
    fuzz::Fail("written AM data does not read");
  }
  FUZZ_CHECK(SameSlots(copy.AMSlots(), tone.AMSlots()));

  tone.SetAMUseMultiplier(choice & 1);
  tone.SetStereo(choice & 2);
  tone.SetResolution(choice & 4 ? TTGResolution::tg8Bit : TTGResolution::tg16Bit);
  tone.SetQuality(choice & 8 ? TTGQuality::tgLoQ : TTGQuality::tgHiQ);
  tone.SetWaveform(static_cast<TTGWave>((choice >> 4) % 5));
  tone.SetDuration(10);
  FUZZ_CHECK(tone.BuildWaveImage(choice & 128));
  FUZZ_CHECK(tone.GetDataBuffer() != nullptr);
  return 0;
}
