// Qt ends a program that cannot reach its display with an abort and a message of its own:
// the programs ask here first and say plainly what is wrong.
#pragma once

#include <string>

// Empty when a display that Qt will use can be reached; otherwise what is wrong, such as
// "the display :9 cannot be reached". Call after PrepareQtPlatform and before the
// QApplication is made, with the arguments Qt will read (-platform, -display).
std::string DisplayProblem(int argc, char** argv);
