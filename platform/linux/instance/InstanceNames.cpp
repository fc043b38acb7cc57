/*
 * Works out the socket names by which launchers find each other. LauncherDisplay picks the display
 * from arguments and environment, NormalisedDisplayName reduces its spellings to one, and the last
 * two steps build the name from user, display and index. Copies meet only if they compute equal
 * names, so changing any step separates them from copies that still use the old one.
 */
#include "platform/linux/instance/InstanceNames.h"

#include <cstdint>
#include <cstdio>

#include <sys/stat.h>

namespace zarn {

namespace {

constexpr const char* ControlName = "pomeral-multi-instance-control";
// Longer display names are hashed, so that the file names stay short.
constexpr std::size_t MaxDisplayPart = 40;

// Replaces one byte by one, so the length stays the same: ":0" becomes "_0".
std::string FileNameSafe(const std::string& text) {
  std::string safe;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_';
    safe += plain ? c : '_';
  }
  return safe;
}

// 64-bit FNV-1a, always 16 hex digits. Unlike std::hash, it gives the same result in every build,
// which names shared between processes need.
std::string Fnv1aHex(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace

bool LocalXServerRuns(const std::string& number) {
  struct stat status{};
  return stat(("/tmp/.X11-unix/X" + number).c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// For X11, "unix:00.1" splits at the last colon, loses the screen ".1", has "00" cut to "0" and
// drops the host, giving ":0". "localhost:10.0" becomes ":10" if localServer finds display 10
// here, else "localhost:10".
std::string NormalisedDisplayName(const DisplayIdentity& display,
                                  const std::function<bool(const std::string&)>& localServer) {
  if (display.System != "x11") return display.Name;
  const auto colon = display.Name.rfind(':');
  if (colon == std::string::npos) return display.Name;
  std::string host = display.Name.substr(0, colon);
  std::string number = display.Name.substr(colon + 1);
  const auto dot = number.find('.');
  if (dot != std::string::npos) number.resize(dot);
  const auto digits = number.find_first_not_of('0');
  if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos)
    number = digits == std::string::npos ? "0" : number.substr(digits);
  const bool loopback = host == "localhost" || host == "127.0.0.1";
  if (host == "unix" || (loopback && localServer(number))) host.clear();
  return host + ":" + number;
}

std::string InstanceBaseName(unsigned userId, const DisplayIdentity& display) {
  const std::string name = NormalisedDisplayName(display);
  std::string part = FileNameSafe(name);
  // Hashes the name as it was before the replacement, so long names that differ only in replaced
  // characters still get different hashes.
  if (part.size() > MaxDisplayPart) part = Fnv1aHex(name);
  return std::string(ControlName) + "-" + std::to_string(userId) + "-" + FileNameSafe(display.System) + "-" + part;
}

std::string InstanceSocketName(unsigned userId, const DisplayIdentity& display, int index) {
  return InstanceBaseName(userId, display) + "-" + std::to_string(index);
}

// As Qt chooses: -platform, else QT_QPA_PLATFORM (its first choice), else X11 where a display
// is named, which is what the launcher asks of Qt in a Wayland session too (PrepareQtPlatform).
DisplayIdentity LauncherDisplay(const std::vector<std::string>& arguments,
                                const std::function<const char*(const char*)>& variable) {
  const auto value = [&](const char* name) {
    const char* text = variable(name);
    return std::string(text ? text : "");
  };
  std::string platform = value("QT_QPA_PLATFORM"), x11 = value("DISPLAY");
  // Starts after the program name and stops before the last argument, which has no value behind
  // it. A later option overrides an earlier one and the environment.
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    const std::string option = arguments[i].starts_with("--") ? arguments[i].substr(1) : arguments[i];
    if (option == "-platform") platform = arguments[i + 1];
    if (option == "-display") x11 = arguments[i + 1];
  }
  // Keeps the first choice without its parameters: "wayland;xcb" gives "wayland". With neither
  // separator the whole text stays.
  platform = platform.substr(0, platform.find_first_of(";:"));
  // Wayland is taken only when DISPLAY is empty and WAYLAND_DISPLAY is set; with both empty the
  // result is xcb with no display name.
  if (platform.empty()) platform = !x11.empty() || value("WAYLAND_DISPLAY").empty() ? "xcb" : "wayland";
  if (platform == "xcb") return {"x11", x11};
  if (platform.starts_with("wayland")) {
    const std::string name = value("WAYLAND_DISPLAY");
    return {"wayland", name.empty() ? "wayland-0" : name};
  }
  return {platform, ""};
}

}  // namespace zarn
