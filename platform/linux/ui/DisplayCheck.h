// Qt ends a program that cannot reach its display with an abort and a message of its own:
// the programs ask here, first or once Qt has given up (DisplayFailureGuard), and say
// plainly what is wrong.
#pragma once

#include <string>

namespace zarn {

// Empty when a display that Qt will use can be reached; otherwise what is wrong, such as
// "the display :9 cannot be reached". Call after PrepareQtPlatform, with the arguments Qt
// reads (-platform, -display).
std::string DisplayProblem(int argc, char** argv);

}  // namespace zarn
