// Saving and loading a TToneGen in the text form of a component file: its published
// properties that differ from their defaults, in published order (the AM shadows always),
// then the binary property "AMArrayData".
#pragma once

#include <iosfwd>
#include <string>

#include "tonegen/ToneGen.h"

namespace zarn {

void SaveToneGen(TToneGen& toneGen, std::ostream& out);
// Throws EReadError when the text is truncated or malformed; the component is then unchanged.
void LoadToneGen(TToneGen& toneGen, std::istream& in);

// False when the file could not be written; an existing file then stays as it was, and why
// says what failed. How the file is written is WriteFileReplacing's (framework/FileReplacement.h).
bool SaveToneGenFile(TToneGen& toneGen, const std::string& fileName, std::string* why = nullptr);
// Throws EReadError also when the file cannot be read: not there, not a regular file, or
// larger than any component file (64 KiB); that message does not repeat the file's name.
void LoadToneGenFile(TToneGen& toneGen, const std::string& fileName);

}  // namespace zarn
