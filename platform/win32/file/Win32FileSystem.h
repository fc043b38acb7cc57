// The file system calls of a careful save and a bounded read, on the Windows API. Paths are
// UTF-8, as the standard library's paths take them, and reach the wide calls.
#pragma once

#include "framework/FileSystem.h"

namespace zarn {

class Win32FileSystem final : public FileSystem {
 public:
  // A read-only file is refused: Windows will not replace it (Wine does).
  std::error_code CheckWritable(const std::string& name) override;
  std::unique_ptr<NewFile> CreateNew(const std::string& name, std::error_code& error) override;
  // MoveFileEx with write-through: the new entry is on the disk when it returns.
  std::error_code Replace(const std::string& from, const std::string& to) override;
  // Nothing to do: Replace already wrote the folder's entry through.
  std::error_code SyncFolder(const std::string& folder) override;
  void Remove(const std::string& name) override;
  FileRead ReadRegularFile(const std::string& name, std::size_t limit) override;
  // LockFileEx on a handle of the file's own: handles lock each other, in one process too.
  std::unique_ptr<FileLock> Lock(const std::string& name, std::chrono::milliseconds wait, std::error_code& error) override;
  std::filesystem::path PathOf(const std::string& name) override;
  std::string NameOf(const std::filesystem::path& path) override;
};

}  // namespace zarn
