#include "framework/FileReplacement.h"

#include <filesystem>
#include <random>

#include "framework/Exceptions.h"
#include "framework/FileSystem.h"

namespace zarn {

namespace fs = std::filesystem;

namespace {

// Symbolic links are followed this many times at most, as the system does.
constexpr int LongestLinkChain = 40;

bool Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// What the name stands for once every symbolic link at its end has been followed, also a
// link to a file that does not exist yet (writing through it creates that file).
std::optional<fs::path> FinalTarget(const fs::path& name, std::error_code& error) {
  fs::path target = name;
  for (int hop = 0; hop < LongestLinkChain; ++hop) {
    if (!fs::is_symlink(fs::symlink_status(target, error))) return target;
    const fs::path link = fs::read_symlink(target, error);
    if (error) return std::nullopt;
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return std::nullopt;
}

// Why a target cannot be replaced by a regular file, or nothing when it can.
std::optional<std::string> Unreplaceable(const fs::file_status& status) {
  if (!fs::exists(status) || fs::is_regular_file(status)) return std::nullopt;
  if (fs::is_directory(status)) return "is a folder";
  return "is not a regular file";
}

// The folder a new file for the target goes into, or why there is none.
std::optional<std::string> FolderProblem(const fs::path& folder) {
  std::error_code error;
  if (!fs::is_directory(fs::status(folder, error))) return "no such folder";
  return std::nullopt;
}

// A short name keeps the temporary file within the name length limit whatever the target's is.
std::string TemporaryName() {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string name = ".zarn-";
  for (int i = 0; i < 10; ++i) name += letters[pick(random)];
  return name + ".tmp";
}

// A new temporary file in the folder; exclusive creation keeps another writer's file safe.
std::unique_ptr<NewFile> CreateTemporary(FileSystem& files, const fs::path& folder, std::string& tempName,
                                         std::error_code& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = files.NameOf(folder / TemporaryName());
    if (auto file = files.CreateNew(tempName, error)) return file;
    if (error != std::errc::file_exists) return nullptr;
  }
  return nullptr;
}

// The bytes, the replaced file's access and then the flush, in this order, so that what the
// rename publishes is already on the disk.
std::error_code Fill(NewFile& file, const std::uint8_t* data, std::size_t size,
                     const std::optional<std::string>& replaced) {
  std::error_code error = file.Write(data, size);
  if (!error && replaced) error = file.TakeAccessOf(*replaced);
  if (!error) error = file.Sync();
  const std::error_code closed = file.Close();
  return error ? error : closed;
}

// The target and the folder it is in, or why it may not be replaced.
std::optional<std::string> CheckTarget(FileSystem& files, const std::string& fileName, fs::path& target,
                                       bool& exists) {
  std::error_code error;
  // status follows every link, also those whose text names no path (a pipe behind /proc).
  const fs::path name = files.PathOf(fileName);
  if (auto problem = Unreplaceable(fs::status(name, error))) return problem;
  const std::optional<fs::path> resolved = FinalTarget(name, error);
  if (!resolved) return FileErrorReason(error);
  target = *resolved;
  const fs::file_status existing = fs::status(target, error);
  if (auto problem = Unreplaceable(existing)) return problem;
  exists = fs::exists(existing);
  // The rename needs only the folder's permission; a file the user may not write is still theirs
  // to keep, so it is refused as writing it in place would be.
  if (exists) {
    if (const std::error_code denied = files.CheckWritable(files.NameOf(target))) return FileErrorReason(denied);
  }
  return std::nullopt;
}

}  // namespace

bool WriteFileReplacing(const std::string& fileName, const std::uint8_t* data, std::size_t size,
                        std::string* why) {
  if (fileName.empty()) return Fail(why, "no file name");
  FileSystem& files = TheFileSystem();
  fs::path target;
  bool exists = false;
  if (auto problem = CheckTarget(files, fileName, target, exists)) return Fail(why, *problem);
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (auto problem = FolderProblem(folder)) return Fail(why, *problem);

  std::string tempName;
  std::error_code error;
  std::unique_ptr<NewFile> file = CreateTemporary(files, folder, tempName, error);
  if (!file) return Fail(why, FileErrorReason(error));
  error = Fill(*file, data, size, exists ? std::optional<std::string>(files.NameOf(target)) : std::nullopt);
  file.reset();
  if (!error) error = files.Replace(tempName, files.NameOf(target));
  if (error) {
    files.Remove(tempName);
    return Fail(why, FileErrorReason(error));
  }
  // The new name is in place; without this flush a power cut could still bring back the old one,
  // or an empty file.
  if (const std::error_code unsynced = files.SyncFolder(files.NameOf(folder)))
    return Fail(why, "was replaced, but the folder could not be flushed to the disk: " + FileErrorReason(unsynced));
  return true;
}

std::optional<std::string> ReadSmallFile(const std::string& fileName, std::size_t limit, std::string& why) {
  if (fileName.empty()) {
    why = "no file name";
    return std::nullopt;
  }
  FileRead read = TheFileSystem().ReadRegularFile(fileName, limit);
  if (read.outcome == FileRead::Outcome::Read) return std::move(read.bytes);
  why = read.why;
  return std::nullopt;
}

void SaveFile(const std::string& fileName, const std::string& bytes) {
  std::string why;
  if (!WriteFileReplacing(fileName, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), &why))
    throw EFileError(fileName + ": " + why);
}

std::string LoadFile(const std::string& fileName, std::size_t limit) {
  std::string why;
  std::optional<std::string> bytes = ReadSmallFile(fileName, limit, why);
  if (!bytes) throw EFileError(fileName + ": " + why);
  return std::move(*bytes);
}

}  // namespace zarn
