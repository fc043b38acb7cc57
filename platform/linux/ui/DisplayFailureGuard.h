// Qt ends a program that cannot reach its display with an abort and a message of its own.
// The launcher does not ask the display first, which would connect to it twice on every start:
// it lets Qt try, holds back what Qt says meanwhile, and only when Qt gives up looks for the
// reason (DisplayProblem) and says it plainly, ending with status 1.
#pragma once

#include <string>

namespace zarn {

class DisplayFailureGuard {
 public:
  // Put in place just before the QApplication is made, with the arguments Qt will read.
  DisplayFailureGuard(int argc, char** argv, std::string program);
  // Qt has started: what it said meanwhile goes to standard error, as it would have.
  ~DisplayFailureGuard();
  DisplayFailureGuard(const DisplayFailureGuard&) = delete;
  DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};

}  // namespace zarn
