/*
 * Checks how note text turns into a frequency in hertz, through SetNote, SetAMNote and
 * NoteToFrequency. A result of 0 means the text was refused. The octave is state carried from one
 * note to the next, so the tests watch it as closely as the frequency.
 */
#include "tests/tonegen/ToneGenFixture.h"
#include "tonegen/Notes.h"

using namespace zarn;

namespace {

struct NoteCase {
  const char* note;
  int hz;
  int octaveAfter;
};

TEST_F(ToneGenTest, SetNoteReadsNoteNamesFromOctave4) {
  // An octave runs from A up to G#, twelve steps counted from N0. D# is step 6, so O9D# is 9 * 12
  // + 6 = 114, the highest accepted number, while O9E is 115 and refused. A- in octave 4 is 47,
  // which belongs to octave 3.
  const NoteCase cases[] = {
      {"a", 440, 4},    {" c# ", 554, 4}, {"C", 523, 4},     {"G#", 831, 4},   {"B", 494, 4},
      {"O3C", 262, 3},  {"O3A", 220, 3},  {">A", 880, 5},    {"<<<<<A", 28, 0}, {"A-", 415, 3},
      {"O0A-", 0, 4},   {"B#", 0, 4},     {"E+", 0, 4},      {"C-", 0, 4},     {"F-", 0, 4},
      {"H", 0, 4},      {"A4", 0, 4},     {"O", 0, 4},       {"OX", 0, 4},     {"N", 0, 4},
      {"", 0, 4},       {"N48", 440, 4},  {"N0", 28, 4},     {"N114", 19912, 4}, {"N115", 0, 4},
      {"N122", 0, 4},   {"N-5", 0, 4},    {"O9D#", 19912, 9}, {"O9E", 0, 4},   {"Ab", 0, 4},
      {"N 48", 440, 4}, {"N$30", 440, 4}, {"n0x30", 440, 4}, {"N48X", 0, 4},   {"A #", 0, 4},
      {"d+", 622, 4},   {"\tE\n", 659, 4}, {"O3<A", 0, 4},
  };
  for (const NoteCase& c : cases) {
    tone.reset();
    TToneGen& t = Tone();
    ASSERT_TRUE(t.Prepare());
    EXPECT_EQ(t.SetNote(c.note), c.hz) << '"' << c.note << '"';
    EXPECT_EQ(t.Octave(), c.octaveAfter) << '"' << c.note << '"';
    EXPECT_EQ(t.Frequency(), c.hz ? c.hz : 440) << '"' << c.note << '"';
    // An accepted note marks the tone stale even when, as with "a", the frequency stays 440.
    EXPECT_EQ(t.ToneStale(), c.hz != 0) << '"' << c.note << '"';
  }
}

TEST_F(ToneGenTest, NotesStartFromTheOctaveTheLastNoteLeft) {
  TToneGen& t = Tone();
  EXPECT_EQ(t.SetNote("O2A"), 110);
  EXPECT_EQ(t.SetNote("A"), 110);
  EXPECT_EQ(t.SetNote(">>A"), 440);
  EXPECT_EQ(t.SetNote("A-"), 415);
  EXPECT_EQ(t.Octave(), 3);
}

// O9E parses to number 115, so 9 is stored although the result is 0; O2X does not parse and leaves
// the 9. SetNote, given O9E, still reports octave 4.
TEST_F(ToneGenTest, NoteToFrequencyStoresTheOctaveOfAValidNumberEvenOutOfRange) {
  int octave = 4;
  EXPECT_EQ(NoteToFrequency("O9E", octave), 0);
  EXPECT_EQ(octave, 9);
  EXPECT_EQ(NoteToFrequency("O2X", octave), 0);
  EXPECT_EQ(octave, 9);
}

TEST_F(ToneGenTest, SetAMNoteStoresAMultiplierOrHertz) {
  TToneGen& t = Tone();
  EXPECT_EQ(t.SetAMNote(TTGAMLevel::tgAMLevel2, "E"), 659.0f / 440.0f);
  EXPECT_EQ(t.AMSlots().frequencies[1], 659.0f / 440.0f);
  t.SetAMUseMultiplier(false);
  EXPECT_EQ(t.SetAMNote(TTGAMLevel::tgAMLevel2, "E"), 659.0f);
  EXPECT_EQ(t.AMSlots().frequencies[1], 659.0f);
  // Each slot keeps its own octave; the main one is untouched.
  EXPECT_EQ(t.SetAMNote(TTGAMLevel::tgAMLevel3, ">A"), 880.0f);
  EXPECT_EQ(t.AMOctave(TTGAMLevel::tgAMLevel3), 5);
  EXPECT_EQ(t.AMOctave(TTGAMLevel::tgAMLevel2), 4);
  EXPECT_EQ(t.Octave(), 4);
  // A rejected note changes nothing.
  ASSERT_TRUE(t.Prepare());
  EXPECT_EQ(t.SetAMNote(TTGAMLevel::tgAMLevel3, "H"), 0.0f);
  EXPECT_EQ(t.AMSlots().frequencies[2], 880.0f);
  EXPECT_FALSE(t.ToneStale());
}

}  // namespace
