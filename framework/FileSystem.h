// The system calls behind saving a file carefully and reading one within a limit. Each system
// implements them once (platform/linux/file for POSIX); the program installs its implementation at
// start, and the logic (FileReplacement.h) reaches it through TheFileSystem().
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace zarn {

// What reading a whole file gave: its bytes, or why there are none.
struct FileRead {
  enum class Outcome { Read, TooLarge, Failed };
  Outcome outcome = Outcome::Failed;
  std::string bytes;  // Read: the whole contents
  std::string why;    // otherwise, fit to end a message: "is a folder", "is larger than 65536 bytes"
};

// A file just created for writing; closed, if still open, when destroyed.
class NewFile {
 public:
  virtual ~NewFile() = default;
  virtual std::error_code Write(const std::uint8_t* data, std::size_t size) = 0;
  // Gives it the permission bits, owner and group of the existing file it is to replace, as far
  // as the user may; what the user may not set stays as it was created.
  virtual std::error_code TakeAccessOf(const std::string& replaced) = 0;
  // Returns once the bytes and the access are on the disk, so that a power cut cannot lose them.
  virtual std::error_code Sync() = 0;
  virtual std::error_code Close() = 0;
};

// A lock on a file, held until it is destroyed.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // Why the user may not write the existing file, or no error when they may.
  virtual std::error_code CheckWritable(const std::string& name) = 0;
  // A new file under a name that must not be taken yet (file_exists otherwise).
  virtual std::unique_ptr<NewFile> CreateNew(const std::string& name, std::error_code& error) = 0;
  // Puts the file under the new name in one step, replacing any file there (rename on POSIX;
  // MoveFileExA with write-through on Windows).
  virtual std::error_code Replace(const std::string& from, const std::string& to) = 0;
  // Makes the folder's entries, such as a name just replaced, outlive a power cut (nothing to do
  // where Replace already writes through).
  virtual std::error_code SyncFolder(const std::string& folder) = 0;
  virtual void Remove(const std::string& name) = 0;
  // The whole file if it is a regular file of at most limit bytes. Never waits for a writer
  // (a pipe is refused before it is read) and reads at most limit + 1 bytes.
  virtual FileRead ReadRegularFile(const std::string& name, std::size_t limit) = 0;
  // For a read-modify-write that several programs may do at once, such as a table of scores:
  // locks the file (made, empty, when missing) against every other lock on it, in this process
  // or another (flock on POSIX, LockFileEx on Windows), waiting up to `wait` for a holder to
  // let go; errc::resource_unavailable_try_again when one held it all that time. Null, with the
  // reason, when there is no lock. The default, for files only one program sees (in memory),
  // holds nothing and never fails.
  virtual std::unique_ptr<FileLock> Lock(const std::string& name, std::chrono::milliseconds wait, std::error_code& error);
  // A name as a path and back, for the standard library's file queries. The names are in the
  // system's 8-bit encoding, which is not always the one the library assumes (on Windows it
  // takes UTF-8, the system the ANSI code page).
  virtual std::filesystem::path PathOf(const std::string& name) { return name; }
  virtual std::string NameOf(const std::filesystem::path& path) { return path.string(); }
};

// The implementation in use. Until the program installs one, and whenever given nullptr, a
// stand-in that fails every call.
FileSystem& TheFileSystem();
void InstallFileSystem(FileSystem* fileSystem);

// A system error as the end of a message: "no such file or directory".
std::string FileErrorReason(std::error_code error);
// The refusal of a file larger than limit bytes: "is larger than 65536 bytes".
std::string TooLargeReason(std::size_t limit);

}  // namespace zarn
