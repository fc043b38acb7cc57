// Runs the built zarn-tone command with a shell command line and collects what it said.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct ZarnToneResult {
  int status;
  std::string out, err;
};

inline std::string FileContents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// args and env are put into a shell command line as they are; scratch holds the output files.
inline ZarnToneResult RunZarnTone(const std::string& args, const std::filesystem::path& scratch,
                                  const std::string& env = "") {
  const auto out = scratch / "stdout", err = scratch / "stderr";
  const std::string line = env + " " + ZARN_TONE_PATH + " " + args + " >" + out.string() + " 2>" + err.string() +
                           " </dev/null";
  const int raw = std::system(line.c_str());
  ZarnToneResult r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, FileContents(out), FileContents(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}
