#include "framework/FileSystem.h"

#include <cctype>

namespace zarn {

namespace {

// Until the program installs the system's implementation, files can be neither read nor written.
class NoFileSystem final : public FileSystem {
 public:
  std::error_code CheckWritable(const std::string&) override { return Unsupported(); }
  std::unique_ptr<NewFile> CreateNew(const std::string&, std::error_code& error) override {
    error = Unsupported();
    return nullptr;
  }
  std::error_code Replace(const std::string&, const std::string&) override { return Unsupported(); }
  std::error_code SyncFolder(const std::string&) override { return Unsupported(); }
  void Remove(const std::string&) override {}
  FileRead ReadRegularFile(const std::string&, std::size_t) override {
    return {FileRead::Outcome::Failed, {}, FileErrorReason(Unsupported())};
  }
  // Overridden because the inherited Lock would report success.
  std::unique_ptr<FileLock> Lock(const std::string&, std::chrono::milliseconds, std::error_code& error) override {
    error = Unsupported();
    return nullptr;
  }

 private:
  static std::error_code Unsupported() { return std::make_error_code(std::errc::function_not_supported); }
};

NoFileSystem noFileSystem;
FileSystem* fileSystem = &noFileSystem;

}  // namespace

// Clears the error first, since the caller may pass one left over from an earlier call.
std::unique_ptr<FileLock> FileSystem::Lock(const std::string&, std::chrono::milliseconds, std::error_code& error) {
  error.clear();
  return std::make_unique<FileLock>();
}

FileSystem& TheFileSystem() { return *fileSystem; }
void InstallFileSystem(FileSystem* f) { fileSystem = f ? f : &noFileSystem; }

std::string FileErrorReason(std::error_code error) {
  std::string text = error.message();
  // The cast matters: tolower is undefined for a negative char.
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

std::string TooLargeReason(std::size_t limit) { return "is larger than " + std::to_string(limit) + " bytes"; }

}  // namespace zarn
