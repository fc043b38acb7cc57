// Reading a whole file, or standard input, without ever holding more than a limit: endless or
// huge input is refused after limit + 1 bytes, and a pipe given as a file never blocks.
#pragma once

#include <cstddef>
#include <string>

#include "framework/FileSystem.h"

namespace zarn {

// A regular file of at most limit bytes; a folder, a device or a pipe is refused unread.
FileRead ReadRegularFile(const std::string& path, std::size_t limit);

// Standard input up to its end, if that comes within limit bytes.
FileRead ReadStandardInput(std::size_t limit);

}  // namespace zarn
