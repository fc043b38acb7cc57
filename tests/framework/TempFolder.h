// A fresh temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp replaces the six X's in place with a unique ending, so it needs a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "pomeral-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    std::error_code ec;
    // Gives the owner access again in case a test took it away, or the removal could fail. The
    // error codes keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  // The folder with its trailing separator.
  std::string Dir() const { return path_.string() + "/"; }
  // The temporary stream closes at the end of its statement, so the content is written before the
  // path is returned.
  std::string Write(const std::string& name, const std::string& content) const {
    const std::string file = Dir() + name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
  }

 private:
  std::filesystem::path path_;
};
