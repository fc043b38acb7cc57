// Reading and writing an object's whole record, following its StreamFields.
#pragma once

#include <cstddef>

#include "framework/Exceptions.h"

namespace zarn {

class TStream;
class TZarnClass;

// The record's length in bytes.
std::size_t RecordSize(TZarnClass& object);
// Reads the whole record, then applies it; a short stream raises EStreamReadError naming the
// class and the missing bytes, and the object keeps its fields.
void LoadRecord(TZarnClass& object, TStream& stream);
// Writes the whole record at once; EStreamWriteError when the stream takes fewer bytes.
void SaveRecord(TZarnClass& object, TStream& stream);

}  // namespace zarn
