// Saving a whole file so that neither a failure nor a power cut leaves a partial one under the
// target's name, and reading a small one whole; both say why they failed in words fit for a
// message. The system calls are TheFileSystem()'s. A simulation uses SaveFile and LoadFile,
// which report a failure as every other expected failure of the kit: an EZarnError (here an
// EFileError); the forms that return false or nothing with a reason stay for the tools.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace zarn {

// Writes the bytes to a new file beside the target, flushes it to the disk, renames it over the
// target and flushes the folder. A target that is a symbolic link is written through to the file
// it names; an existing target keeps its permission bits, owner and group. A target that exists
// but is not a regular file (a folder, a device, a pipe) or that the user may not write is
// refused. False, with the target untouched and no temporary file left, when anything fails
// before the rename; why then says what failed ("is a folder", "permission denied", ...). False
// too when only the folder's flush fails: the target then holds the new bytes, and why says so.
bool WriteFileReplacing(const std::string& fileName, const std::uint8_t* data, std::size_t size,
                        std::string* why = nullptr);

// The contents of a regular file of at most limit bytes; nothing, with why set, otherwise.
std::optional<std::string> ReadSmallFile(const std::string& fileName, std::size_t limit, std::string& why);

// WriteFileReplacing's save; a failure raises EFileError: "<file>: <why>", and the target is as
// WriteFileReplacing leaves it.
void SaveFile(const std::string& fileName, const std::string& bytes);
// The whole of a regular file of at most limit bytes; EFileError "<file>: <why>" otherwise.
std::string LoadFile(const std::string& fileName, std::size_t limit);

}  // namespace zarn
