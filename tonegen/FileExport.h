// Writing a whole file so that a failure never leaves a partial one under the target's name,
// and reading a small one whole; both say why they failed in words fit for a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <system_error>

// Writes the bytes to a new file beside the target, then renames it over the target. A target
// that is a symbolic link is written through to the file it names, and an existing target
// keeps its permission bits. A target that exists but is not a regular file (a folder, a
// device, a pipe) is refused. False, with the target untouched and no temporary file left,
// when anything fails; why then says what failed ("is a folder", "permission denied", ...).
bool WriteFileReplacing(const std::string& fileName, const std::uint8_t* data, std::size_t size,
                        std::string* why = nullptr);

// The contents of a regular file of at most limit bytes; nothing, with why set, otherwise.
std::optional<std::string> ReadSmallFile(const std::string& fileName, std::size_t limit, std::string& why);

// A system error as the end of a message: "no such file or directory".
std::string FileErrorReason(std::error_code error);
