// The careful file writer and the small-file reader on the Windows API. Paths are 8-bit
// texts in the system's ANSI code page, as the framework's texts are.
#include "tonegen/FileExport.h"

#include <cctype>
#include <random>

#include <windows.h>

namespace {

constexpr DWORD NoAttributes = INVALID_FILE_ATTRIBUTES;

// The system's error as a reason in the same words as on other systems.
std::error_code ErrorOf(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return std::make_error_code(std::errc::device_or_resource_busy);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    case ERROR_INVALID_NAME:
      return std::make_error_code(std::errc::invalid_argument);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return std::make_error_code(std::errc::file_exists);
    default:
      return std::make_error_code(std::errc::io_error);
  }
}

std::string LastReason() { return FileErrorReason(ErrorOf(GetLastError())); }

bool Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

std::optional<std::string> Refuse(std::string& why, const std::string& reason) {
  why = reason;
  return std::nullopt;
}

bool IsFolder(DWORD attributes) {
  return attributes != NoAttributes && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The folder part of a path with either separator, or "." when it has none.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

// A link (a reparse point) is written through to what it names, as on other systems.
std::string FinalTarget(const std::string& path, DWORD attributes) {
  if (attributes == NoAttributes || (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0) return path;
  HANDLE file = CreateFileA(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return path;
  char final[MAX_PATH + 8] = {};
  const DWORD length = GetFinalPathNameByHandleA(file, final, sizeof final, FILE_NAME_NORMALIZED);
  CloseHandle(file);
  return length > 0 && length < sizeof final ? std::string(final, length) : path;
}

std::string TemporaryName() {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random(std::random_device{}() ^ GetCurrentProcessId() ^ GetTickCount());
  std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
  std::string name = ".zarn-";
  for (int i = 0; i < 10; ++i) name += letters[pick(random)];
  return name + ".tmp";
}

// A new temporary file in the folder; CREATE_NEW keeps another writer's file safe.
HANDLE CreateTemporary(const std::string& folder, std::string& tempName) {
  const bool ended = folder.back() == '\\' || folder.back() == '/' || folder.back() == ':';
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = folder + (ended ? "" : "\\") + TemporaryName();
    HANDLE file = CreateFileA(tempName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Writes everything and flushes it to the disk; false with the system's error left set.
bool WriteAll(HANDLE file, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const DWORD chunk = size > 0x40000000 ? 0x40000000 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, data, chunk, &written, nullptr)) return false;
    data += written;
    size -= written;
  }
  return FlushFileBuffers(file) != 0;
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
  const DWORD attributes = GetFileAttributesA(fileName.c_str());
  if (IsFolder(attributes)) return Fail(why, "is a folder");
  const std::string target = FinalTarget(fileName, attributes);
  const DWORD targetAttributes = GetFileAttributesA(target.c_str());
  if (IsFolder(targetAttributes)) return Fail(why, "is a folder");
  // Windows keeps a read-only file from being replaced; said here, not left to the move.
  if (targetAttributes != NoAttributes && (targetAttributes & FILE_ATTRIBUTE_READONLY) != 0)
    return Fail(why, FileErrorReason(ErrorOf(ERROR_ACCESS_DENIED)));
  if (!IsFolder(GetFileAttributesA(FolderOf(target).c_str()))) return Fail(why, "no such folder");

  std::string tempName;
  HANDLE file = CreateTemporary(FolderOf(target), tempName);
  if (file == INVALID_HANDLE_VALUE) return Fail(why, LastReason());
  bool done = WriteAll(file, data, size);
  DWORD error = done ? 0 : GetLastError();
  CloseHandle(file);
  // Replaced in one step, and on the disk before this returns.
  if (done) {
    done = MoveFileExA(tempName.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!done) error = GetLastError();
  }
  if (done) return true;
  DeleteFileA(tempName.c_str());
  return Fail(why, FileErrorReason(ErrorOf(error)));
}

std::optional<std::string> ReadSmallFile(const std::string& fileName, std::size_t limit, std::string& why) {
  if (fileName.empty()) return Refuse(why, "no file name");
  HANDLE file = CreateFileA(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const bool missing = error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
    return Refuse(why, missing ? "no such file" : FileErrorReason(ErrorOf(error)));
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(file);
    return Refuse(why, "is a folder");
  }
  if (!known || GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return Refuse(why, "is not a regular file");
  }
  // One byte more than allowed tells a file that is too large from one that just fits.
  std::string text(limit + 1, '\0');
  std::size_t got = 0;
  DWORD read = 0;
  bool failed = false;
  while (got < text.size()) {
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(text.size() - got, 0x40000000));
    if (!ReadFile(file, text.data() + got, want, &read, nullptr)) {
      failed = true;
      break;
    }
    if (read == 0) break;
    got += read;
  }
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (failed) return Refuse(why, FileErrorReason(ErrorOf(error)));
  if (got > limit) return Refuse(why, "is larger than " + std::to_string(limit) + " bytes");
  text.resize(got);
  return text;
}
