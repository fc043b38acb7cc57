#include "tonegen/FileExport.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// Symbolic links are followed this many times at most, as the system does.
constexpr int LongestLinkChain = 40;

std::error_code LastError() { return {errno, std::generic_category()}; }

bool Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

std::optional<std::string> Refuse(std::string& why, const std::string& reason) {
  why = reason;
  return std::nullopt;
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

// A short name keeps the temporary file within the name length limit whatever the target's is.
std::string TemporaryName() {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device random;
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string name = ".zarn-";
  for (int i = 0; i < 10; ++i) name += letters[pick(random)];
  return name + ".tmp";
}

// Opens a new temporary file in the folder; exclusive creation keeps another writer's file safe.
std::FILE* OpenTemporary(const fs::path& folder, fs::path& tempName, std::error_code& error) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = folder / TemporaryName();
    if (std::FILE* file = std::fopen(tempName.c_str(), "wbx")) return file;
    error = LastError();
    if (error != std::errc::file_exists) return nullptr;
  }
  return nullptr;
}

std::error_code WriteAll(std::FILE* file, const std::uint8_t* data, std::size_t size) {
  std::error_code error;
  if (size > 0 && std::fwrite(data, 1, size, file) != size) error = LastError();
  if (std::fflush(file) != 0 && !error) error = LastError();
  if (std::fclose(file) != 0 && !error) error = LastError();
  return error;
}

// The folder a new file for the target goes into, or why there is none.
std::optional<std::string> FolderProblem(const fs::path& folder) {
  std::error_code error;
  const fs::file_status status = fs::status(folder, error);
  if (!fs::exists(status)) return "no such folder";
  if (!fs::is_directory(status)) return "no such folder";
  return std::nullopt;
}

}  // namespace

std::string FileErrorReason(std::error_code error) {
  std::string text = error.message();
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

bool WriteFileReplacing(const std::string& fileName, const std::uint8_t* data, std::size_t size,
                        std::string* why) {
  if (fileName.empty()) return Fail(why, "no file name");
  std::error_code error;
  // status follows every link, also those whose text names no path (a pipe behind /proc).
  if (auto problem = Unreplaceable(fs::status(fileName, error))) return Fail(why, *problem);
  const std::optional<fs::path> target = FinalTarget(fileName, error);
  if (!target) return Fail(why, FileErrorReason(error));
  const fs::file_status existing = fs::status(*target, error);
  if (auto problem = Unreplaceable(existing)) return Fail(why, *problem);
  const fs::path folder = target->has_parent_path() ? target->parent_path() : fs::path(".");
  if (auto problem = FolderProblem(folder)) return Fail(why, *problem);

  fs::path tempName;
  std::FILE* file = OpenTemporary(folder, tempName, error);
  if (!file) return Fail(why, FileErrorReason(error));
  error = WriteAll(file, data, size);
  // A replaced file keeps who may read and write it; a new one gets the usual mode.
  if (!error && fs::exists(existing)) {
    fs::permissions(tempName, existing.permissions() & fs::perms::mask, fs::perm_options::replace, error);
  }
  if (!error) fs::rename(tempName, *target, error);
  if (!error) return true;
  std::error_code ignored;
  fs::remove(tempName, ignored);
  return Fail(why, FileErrorReason(error));
}

std::optional<std::string> ReadSmallFile(const std::string& fileName, std::size_t limit, std::string& why) {
  if (fileName.empty()) return Refuse(why, "no file name");
  std::error_code error;
  const fs::file_status status = fs::status(fileName, error);
  if (!fs::exists(status)) {
    const bool missing = !error || error == std::errc::no_such_file_or_directory;
    return Refuse(why, missing ? "no such file" : FileErrorReason(error));
  }
  if (auto problem = Unreplaceable(status)) return Refuse(why, *problem);
  std::FILE* file = std::fopen(fileName.c_str(), "rb");
  if (!file) return Refuse(why, FileErrorReason(LastError()));
  // One byte more than allowed tells a file that is too large from one that just fits.
  std::string text(limit + 1, '\0');
  const std::size_t got = std::fread(text.data(), 1, text.size(), file);
  const bool failed = std::ferror(file) != 0;
  const std::error_code readError = LastError();
  std::fclose(file);
  if (failed) return Refuse(why, FileErrorReason(readError));
  if (got > limit) return Refuse(why, "is larger than " + std::to_string(limit) + " bytes");
  text.resize(got);
  return text;
}
