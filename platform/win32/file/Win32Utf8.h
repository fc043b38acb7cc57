// File names and command lines between the program's UTF-8 texts and Windows' UTF-16: the
// wide calls reach every name a folder can hold, the ANSI ones only the code page's.
#pragma once

#include <string>
#include <vector>

namespace zarn {

std::wstring WideOf(const std::string& utf8);
std::string Utf8Of(const std::wstring& wide);
// The program's command line, its own name first, as UTF-8 texts.
std::vector<std::string> Utf8CommandLine();

// The same as a C program's argc and argv, for a main that takes them.
class Utf8Argv {
 public:
  Utf8Argv();
  int Count() const { return static_cast<int>(texts_.size()); }
  char** Values() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

}  // namespace zarn
