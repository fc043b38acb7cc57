// Note names, one a line, given in turn to the tone generator for its main frequency and a
// partial's, so that the octave each leaves behind is where the next starts.
#include <string>

#include "FuzzInput.h"
#include "tonegen/Notes.h"
#include "tonegen/ToneGen.h"

using namespace zarn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TToneGen tone(nullptr);
  int octave = 4;
  for (const std::string& note : fuzz::Split(fuzz::Bytes(data, size), '\n')) {
    const int before = octave;
    const int hz = NoteToFrequency(note, octave);
    FUZZ_CHECK(hz == 0 || (hz >= 20 && hz <= 20000));
    FUZZ_CHECK(octave >= 0 && octave <= 9);
    // The tone generator agrees with the plain reading, from the same octave.
    const int toneOctave = tone.Octave();
    int o = toneOctave;
    const int expected = NoteToFrequency(note, o);
    FUZZ_CHECK(tone.SetNote(note) == expected);
    FUZZ_CHECK(tone.Octave() == (expected ? o : toneOctave));
    FUZZ_CHECK(tone.Frequency() >= 20 && tone.Frequency() <= 20000);
    const auto level = static_cast<TTGAMLevel>(static_cast<unsigned>(before + hz) % (AMSlotCount + 1));  // the ninth is no slot
    tone.SetAMNote(level, note);
  }
  return 0;
}
