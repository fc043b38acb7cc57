// The launcher is two parts on Linux. Its program, `pomeral`, loads no toolkit: it hands over
// to the running copy (InstanceHandOver) and, when that answered, ends. Only a copy that must
// show a window loads the window side, pomeral-window.so beside it, and runs the launcher
// there, in the same process: the name it holds stays held, and the process stays `pomeral`.
#pragma once

#include <string>

#include "menu/InstancePlatform.h"

// What the hand-over leaves to the window side.
struct LauncherHandOver {
  HandOverResult Outcome = HandOverResult::NoneRunning;
  int Listener = -1;  // the listening socket of the name this copy holds, handed on; -1 when none
  std::string FailureDetail;
};

// The module's file name in the program's folder, and its one entry.
inline constexpr char kLauncherWindowModule[] = "pomeral-window.so";
inline constexpr char kLauncherWindowEntry[] = "PomeralWindowMain";

// Runs the launcher with its window; returns the process exit status.
extern "C" int PomeralWindowMain(int argc, char** argv, const LauncherHandOver& handOver);
using LauncherWindowEntry = decltype(&PomeralWindowMain);
