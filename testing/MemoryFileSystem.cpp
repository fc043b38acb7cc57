/*
 * Keeps files as strings in a map and answers with the errors a disk would give. CreateNew adds an
 * empty entry, the returned writer appends to it directly, and Replace moves the bytes to their
 * final name.
 */
#include "testing/MemoryFileSystem.h"

namespace zarn {

namespace {

class MemoryNewFile final : public NewFile {
 public:
  explicit MemoryNewFile(std::string& bytes) : bytes_(bytes) {}
  std::error_code Write(const std::uint8_t* data, std::size_t size) override {
    bytes_.append(reinterpret_cast<const char*>(data), size);
    return {};
  }
  std::error_code TakeAccessOf(const std::string&) override { return {}; }
  std::error_code Sync() override { return {}; }
  std::error_code Close() override { return {}; }

 private:
  // Refers to the entry in Files: adding other files leaves it valid, erasing this one does not.
  std::string& bytes_;
};

std::error_code Denied() { return std::make_error_code(std::errc::permission_denied); }

}  // namespace

std::error_code MemoryFileSystem::CheckWritable(const std::string& name) {
  // Being listed is enough, whatever the bool beside the name.
  return ReadOnly.contains(name) ? Denied() : std::error_code{};
}

std::unique_ptr<NewFile> MemoryFileSystem::CreateNew(const std::string& name, std::error_code& error) {
  if (ReadOnly.contains(name)) error = Denied();
  else if (Files.contains(name)) error = std::make_error_code(std::errc::file_exists);
  if (error) return nullptr;
  return std::make_unique<MemoryNewFile>(Files[name]);
}

std::error_code MemoryFileSystem::Replace(const std::string& from, const std::string& to) {
  const auto found = Files.find(from);
  if (found == Files.end()) return std::make_error_code(std::errc::no_such_file_or_directory);
  if (ReadOnly.contains(to)) return Denied();
  // Taken out before the erase, which destroys the entry; renaming a file to itself thus keeps its
  // bytes.
  std::string bytes = std::move(found->second);
  Files.erase(found);
  Files[to] = std::move(bytes);
  return {};
}

FileRead MemoryFileSystem::ReadRegularFile(const std::string& name, std::size_t limit) {
  const auto found = Files.find(name);
  if (found == Files.end()) return {FileRead::Outcome::Failed, {}, FileErrorReason(std::make_error_code(std::errc::no_such_file_or_directory))};
  // The limit is inclusive: with 10, ten bytes are read and eleven are too large.
  if (found->second.size() > limit) return {FileRead::Outcome::TooLarge, {}, TooLargeReason(limit)};
  return {FileRead::Outcome::Read, found->second, {}};
}

}  // namespace zarn
