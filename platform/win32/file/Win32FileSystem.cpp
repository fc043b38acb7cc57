#include "platform/win32/file/Win32FileSystem.h"

#include <algorithm>

#include <windows.h>

#include "platform/win32/file/Win32Utf8.h"

namespace zarn {

namespace {

// The system's error in the same words as on other systems.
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

std::error_code LastError() { return ErrorOf(GetLastError()); }

// The lock belongs to the handle: it ends when the handle is closed.
class Win32FileLock final : public FileLock {
 public:
  explicit Win32FileLock(HANDLE file) : file_(file) {}
  ~Win32FileLock() override { CloseHandle(file_); }
  Win32FileLock(const Win32FileLock&) = delete;
  Win32FileLock& operator=(const Win32FileLock&) = delete;

 private:
  HANDLE file_;
};

// Chunks of at most 1 GiB keep every count within a DWORD.
DWORD Chunk(std::size_t count) { return static_cast<DWORD>(std::min<std::size_t>(count, 0x40000000)); }

class Win32NewFile final : public NewFile {
 public:
  explicit Win32NewFile(HANDLE file) : file_(file) {}
  ~Win32NewFile() override { Close(); }

  std::error_code Write(const std::uint8_t* data, std::size_t size) override {
    while (size > 0) {
      DWORD written = 0;
      if (!WriteFile(file_, data, Chunk(size), &written, nullptr)) return LastError();
      data += written;
      size -= written;
    }
    return {};
  }
  // Windows has no permission bits; the new file takes the folder's inherited access, as a
  // file saved there by any program does, and a read-only target was refused before.
  std::error_code TakeAccessOf(const std::string&) override { return {}; }
  std::error_code Sync() override { return FlushFileBuffers(file_) ? std::error_code() : LastError(); }
  std::error_code Close() override {
    if (file_ == INVALID_HANDLE_VALUE) return {};
    const bool closed = CloseHandle(file_) != 0;
    file_ = INVALID_HANDLE_VALUE;
    return closed ? std::error_code() : LastError();
  }

 private:
  HANDLE file_;
};

FileRead Refused(const std::string& why, FileRead::Outcome outcome = FileRead::Outcome::Failed) {
  FileRead read;
  read.outcome = outcome;
  read.why = why;
  return read;
}

}  // namespace

std::error_code Win32FileSystem::CheckWritable(const std::string& name) {
  const DWORD attributes = GetFileAttributesW(WideOf(name).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastError();
  if (attributes & FILE_ATTRIBUTE_READONLY) return std::make_error_code(std::errc::permission_denied);
  return {};
}

std::unique_ptr<NewFile> Win32FileSystem::CreateNew(const std::string& name, std::error_code& error) {
  // CREATE_NEW keeps another writer's file safe; no sharing while it is written.
  HANDLE file = CreateFileW(WideOf(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = LastError();
    return nullptr;
  }
  error.clear();
  return std::make_unique<Win32NewFile>(file);
}

std::error_code Win32FileSystem::Replace(const std::string& from, const std::string& to) {
  if (MoveFileExW(WideOf(from).c_str(), WideOf(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
  return LastError();
}

std::error_code Win32FileSystem::SyncFolder(const std::string&) { return {}; }

void Win32FileSystem::Remove(const std::string& name) { DeleteFileW(WideOf(name).c_str()); }

FileRead Win32FileSystem::ReadRegularFile(const std::string& name, std::size_t limit) {
  HANDLE file = CreateFileW(WideOf(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // The same words as on other systems for the commonest case.
    const std::error_code error = LastError();
    return Refused(error == std::errc::no_such_file_or_directory ? "no such file" : FileErrorReason(error));
  }
  BY_HANDLE_FILE_INFORMATION information{};
  const bool known = GetFileInformationByHandle(file, &information) != 0;
  // A pipe or a device is refused before it is read, so that it can never make us wait.
  std::string why;
  if (known && (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    why = "is a folder";
  else if (!known || GetFileType(file) != FILE_TYPE_DISK)
    why = "is not a regular file";
  if (!why.empty()) {
    CloseHandle(file);
    return Refused(why);
  }
  // One byte more than allowed tells a file that is too large from one that just fits.
  std::string bytes(limit + 1, '\0');
  std::size_t got = 0;
  std::error_code error;
  while (got < bytes.size()) {
    DWORD read = 0;
    if (!ReadFile(file, bytes.data() + got, Chunk(bytes.size() - got), &read, nullptr)) {
      error = LastError();
      break;
    }
    if (read == 0) break;
    got += read;
  }
  CloseHandle(file);
  if (error) return Refused(FileErrorReason(error));
  if (got > limit) return Refused(TooLargeReason(limit), FileRead::Outcome::TooLarge);
  bytes.resize(got);
  FileRead read;
  read.outcome = FileRead::Outcome::Read;
  read.bytes = std::move(bytes);
  return read;
}

// The library takes a plain string in the narrow encoding, not as UTF-8 (it gives UTF-8 back).
std::filesystem::path Win32FileSystem::PathOf(const std::string& name) { return WideOf(name); }
std::string Win32FileSystem::NameOf(const std::filesystem::path& path) { return Utf8Of(path.native()); }

// Tried again every 20 ms rather than waited for, so that a holder that never lets go costs
// the wait and no more. The first byte is locked, which every holder asks for.
std::unique_ptr<FileLock> Win32FileSystem::Lock(const std::string& name, std::chrono::milliseconds wait,
                                                std::error_code& error) {
  HANDLE file = CreateFileW(WideOf(name).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = LastError();
    return nullptr;
  }
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(wait.count());
  for (;;) {
    OVERLAPPED place{};
    if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &place)) break;
    const DWORD code = GetLastError();
    const bool held = code == ERROR_LOCK_VIOLATION || code == ERROR_IO_PENDING;
    error = held ? std::make_error_code(std::errc::resource_unavailable_try_again) : ErrorOf(code);
    if (!held || GetTickCount64() >= until) {
      CloseHandle(file);
      return nullptr;
    }
    Sleep(20);
  }
  error.clear();
  return std::make_unique<Win32FileLock>(file);
}

}  // namespace zarn
