// The names of the single-instance sockets: one user on one display shares them, so launchers
// of other users, or on other displays, never find each other.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zarn {

// "x11" or "wayland", and that system's display name as the environment gives it.
struct DisplayIdentity {
  std::string System;
  std::string Name;
};

// Whether this machine runs the X server of that display number (its local socket is there).
bool LocalXServerRuns(const std::string& number);

// One spelling per display: an X11 display names the same server with the host part "unix"
// or none, whatever screen it ends with, and with or without leading zeros in its number
// (":0", "unix:0", ":0.0" and ":00" are one display). A loopback host ("localhost",
// "127.0.0.1") reaches the same server as no host when this machine runs that server;
// otherwise it is something else, such as a display forwarded by ssh, and stays apart.
std::string NormalisedDisplayName(const DisplayIdentity& display,
                                  const std::function<bool(const std::string&)>& localServer = LocalXServerRuns);

// The base of the names: the control's name, the user id and the display.
std::string InstanceBaseName(unsigned userId, const DisplayIdentity& display);

// How many names a launcher may run under on one display (see SocketHandOver.h).
inline constexpr int InstanceNameCount = 16;
// The index-th of them, an abstract socket name (without its leading zero byte).
std::string InstanceSocketName(unsigned userId, const DisplayIdentity& display, int index);

// The display the launcher's Qt will open, read before Qt is loaded, from the program's
// arguments (-platform, -display) and its environment (variable looks one up; null when unset).
DisplayIdentity LauncherDisplay(const std::vector<std::string>& arguments,
                                const std::function<const char*(const char*)>& variable);

}  // namespace zarn
