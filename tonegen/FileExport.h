// Writing a whole file so that a failure never leaves a partial one under the target's name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Writes the bytes to a new file beside the target, then renames it over the target.
// False, with the target untouched and no temporary file left, when anything fails.
bool WriteFileReplacing(const std::string& fileName, const std::uint8_t* data, std::size_t size);
