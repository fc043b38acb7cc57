// The names of the single-instance files: one user on one display shares them, so launchers
// of other users, or on other displays, never find each other.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

// "x11" or "wayland", and that system's display name as the environment gives it.
struct DisplayIdentity {
  std::string System;
  std::string Name;
};

// The longest path a local socket address holds (its terminating zero aside).
inline constexpr std::size_t MaxSocketPath = 107;

// Whether this machine runs the X server of that display number (its local socket is there).
bool LocalXServerRuns(const std::string& number);

// One spelling per display: an X11 display names the same server with the host part "unix"
// or none, whatever screen it ends with, and with or without leading zeros in its number
// (":0", "unix:0", ":0.0" and ":00" are one display). A loopback host ("localhost",
// "127.0.0.1") reaches the same server as no host when this machine runs that server;
// otherwise it is something else, such as a display forwarded by ssh, and stays apart.
std::string NormalisedDisplayName(const DisplayIdentity& display,
                                  const std::function<bool(const std::string&)>& localServer = LocalXServerRuns);

// The base of the file names: the control's name, the user id and the display.
std::string InstanceBaseName(unsigned userId, const DisplayIdentity& display);

struct InstancePaths {
  std::string Folder;      // with its trailing separator
  std::string Lock;        // held by the running copy for its whole life
  std::string Successor;   // held by a copy that answers in place of a running copy that does not
  std::string LockName;       // their names in Folder, by which they are opened: the whole path
  std::string SuccessorName;  // of a deep folder may be longer than the system takes
  std::string Socket;      // where the copy that answers listens for requests
  std::string SocketName;  // its name in Folder; shortened by a hash where the path would not fit
};

InstancePaths InstancePathsIn(const std::string& folder, unsigned userId, const DisplayIdentity& display);
