// Note names on an equal-tempered scale with A of octave 4 at 440 Hz; octaves change at A.
#pragma once

#include <string>

namespace zarn {

// Reads a note ("A", "c#", "O3C", ">A", "G-", "N48", ...) starting from the given octave.
// Gives the frequency in Hz, or 0 when the note is invalid or lies outside 20..20000 Hz.
// A valid note number stores its octave, even when its frequency is out of range.
int NoteToFrequency(const std::string& note, int& octave);

}  // namespace zarn
