#include "tonegen/FileExport.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Opens a temporary file beside the target; exclusive creation keeps another writer's file safe.
std::FILE* OpenTemporary(const std::string& fileName, std::string& tempName) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempName = fileName + ".part" + (attempt ? std::to_string(attempt) : std::string());
    if (std::FILE* file = std::fopen(tempName.c_str(), "wbx")) return file;
  }
  return nullptr;
}

bool WriteAll(std::FILE* file, const std::uint8_t* data, std::size_t size) {
  const bool written = std::fwrite(data, 1, size, file) == size;
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  return written && flushed && closed;
}

}  // namespace

bool WriteFileReplacing(const std::string& fileName, const std::uint8_t* data, std::size_t size) {
  std::string tempName;
  std::FILE* file = OpenTemporary(fileName, tempName);
  if (!file) return false;
  std::error_code error;
  if (WriteAll(file, data, size)) {
    std::filesystem::rename(tempName, fileName, error);
    if (!error) return true;
  }
  std::filesystem::remove(tempName, error);
  return false;
}
