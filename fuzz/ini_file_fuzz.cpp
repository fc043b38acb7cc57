// ZARN.INI: any bytes as the settings file, then the look-ups the programs make.
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "framework/IniFile.h"

using namespace zarn;

namespace {

// The reader takes a path: an in-memory file keeps millions of runs off the disk.
const std::string& InputPath() {
  static const std::string path = [] {
    const int fd = memfd_create("ZARN.INI", 0);
    if (fd < 0) fuzz::Fail("memfd_create");
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

void WriteInput(const std::uint8_t* data, std::size_t size) {
  const int fd = std::stoi(InputPath().substr(InputPath().rfind('/') + 1));
  if (ftruncate(fd, 0) != 0) fuzz::Fail("ftruncate");
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = pwrite(fd, data + done, size - done, static_cast<off_t>(done));
    if (n <= 0) fuzz::Fail("pwrite");
    done += static_cast<std::size_t>(n);
  }
}

// An optional sign and decimal digits only, as the reader promises.
bool IsDecimal(const std::string& text) {
  std::size_t i = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

void CheckInteger(const IniFile& ini, const std::string& section, const std::string& key) {
  constexpr int Default = INT_MIN + 7;
  const int value = ini.ReadInteger(section, key, Default);
  if (value == Default) return;
  const std::string text = ini.ReadString(section, key, "");
  FUZZ_CHECK(IsDecimal(text));
  FUZZ_CHECK(std::strtoll(text.c_str(), nullptr, 10) == value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  WriteInput(data, size);
  try {
    const IniFile ini(InputPath());
    // What the launcher and the window placement read, in the case they are written in and another.
    for (const char* section : {"POMERAL", "pomeral", "TB57", ""}) {
      // As a text, a value has at most one character per byte of the file.
      FUZZ_CHECK(ini.ReadText(section, "MakerWebAddress", "").size() <= ini.ReadString(section, "MakerWebAddress", "").size());
      ini.ReadString(section, "WindowsProgramRunner", "wine");
      for (const char* key : {"OrgW", "G_L", "G_T", "W_H", "W_L", "W_T", "orgw"}) CheckInteger(ini, section, key);
    }
    // A section and key named by the input's own first line, so that any name gets looked up.
    const auto fields = fuzz::Split(fuzz::Bytes(data, size).substr(0, 64), '=');
    if (fields.size() > 1) CheckInteger(ini, fields[0], fields[1]);
  } catch (const IniFileError&) {
  }
  return 0;
}
