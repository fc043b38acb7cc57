// A file system in memory for WriteFileReplacing and ReadSmallFile (and so for saves): files
// are names with their bytes; a test puts a file in, damages one, or reads what was saved.
// WriteFileReplacing still asks the disk whether the file's folder exists (nothing is written
// there): name the files in a folder that does, such as std::filesystem::temp_directory_path().
#pragma once

#include <map>
#include <string>

#include "framework/FileSystem.h"

namespace zarn {

class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> Files;
  // Names that cannot be written: CreateNew and CheckWritable fail with permission denied.
  std::map<std::string, bool> ReadOnly;

  std::error_code CheckWritable(const std::string& name) override;
  std::unique_ptr<NewFile> CreateNew(const std::string& name, std::error_code& error) override;
  std::error_code Replace(const std::string& from, const std::string& to) override;
  std::error_code SyncFolder(const std::string&) override { return {}; }
  void Remove(const std::string& name) override { Files.erase(name); }
  FileRead ReadRegularFile(const std::string& name, std::size_t limit) override;
};

// Installs a MemoryFileSystem for as long as it lives (TheFileSystem()), and the stand-in after.
class InstalledMemoryFileSystem : public MemoryFileSystem {
 public:
  InstalledMemoryFileSystem() { InstallFileSystem(this); }
  ~InstalledMemoryFileSystem() override { InstallFileSystem(nullptr); }
  InstalledMemoryFileSystem(const InstalledMemoryFileSystem&) = delete;
  InstalledMemoryFileSystem& operator=(const InstalledMemoryFileSystem&) = delete;
};

}  // namespace zarn
