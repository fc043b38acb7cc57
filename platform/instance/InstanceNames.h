// The names of the single-instance files: one user on one display shares them, so launchers
// of other users, or on other displays, never find each other.
#pragma once

#include <string>

// "x11" or "wayland", and that system's display name as the environment gives it.
struct DisplayIdentity {
  std::string System;
  std::string Name;
};

// The base of the file names: the control's name, the user id and the display.
std::string InstanceBaseName(unsigned userId, const DisplayIdentity& display);

struct InstancePaths {
  std::string Lock;    // held by the running copy for its whole life
  std::string Socket;  // where the running copy listens for requests
};

InstancePaths InstancePathsIn(const std::string& folder, unsigned userId, const DisplayIdentity& display);
