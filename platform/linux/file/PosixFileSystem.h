// The file system calls of a careful save and a bounded read, for POSIX systems.
#pragma once

#include "framework/FileSystem.h"

namespace zarn {

class PosixFileSystem final : public FileSystem {
 public:
  std::error_code CheckWritable(const std::string& name) override;
  std::unique_ptr<NewFile> CreateNew(const std::string& name, std::error_code& error) override;
  std::error_code Replace(const std::string& from, const std::string& to) override;
  std::error_code SyncFolder(const std::string& folder) override;
  void Remove(const std::string& name) override;
  FileRead ReadRegularFile(const std::string& name, std::size_t limit) override;
  std::unique_ptr<FileLock> Lock(const std::string& name, std::chrono::milliseconds wait, std::error_code& error) override;
};

}  // namespace zarn
