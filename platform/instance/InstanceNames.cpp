/*
 * Builds the lock and socket paths through which copies of the launcher meet. The display name
 * loses its X11 screen, is made safe for a file name or hashed, and is joined to the user id and
 * folder. Equal inputs must give equal paths, or two copies would miss each other.
 */
#include "platform/instance/InstanceNames.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr const char* ControlName = "pomeral-multi-instance-control";
// Longer display names are hashed, so that the socket path stays within its limit.
constexpr std::size_t MaxDisplayPart = 40;

// An X11 display names the same server whatever screen it ends with: ":0" and ":0.0".
std::string WithoutScreen(const std::string& system, const std::string& name) {
  if (system != "x11") return name;
  const auto colon = name.rfind(':');
  if (colon == std::string::npos) return name;
  // Searching from the last colon spares dots in a host name: "host.lan:0.1" becomes "host.lan:0".
  const auto dot = name.find('.', colon);
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FileNameSafe(const std::string& text) {
  std::string safe;
  for (const char c : text) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_';
    safe += plain ? c : '_';
  }
  return safe;
}

std::string Fnv1aHex(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  // Unsigned bytes avoid sign extension above 127; the product wraps modulo 2^64.
  for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

}  // namespace

std::string InstanceBaseName(unsigned userId, const DisplayIdentity& display) {
  const std::string name = WithoutScreen(display.System, display.Name);
  std::string part = FileNameSafe(name);
  // Hashes the original name, not the replaced text, so long names differing only in replaced
  // characters still get different input.
  if (part.size() > MaxDisplayPart) part = Fnv1aHex(name);
  return std::string(ControlName) + "-" + std::to_string(userId) + "-" + FileNameSafe(display.System) + "-" + part;
}

InstancePaths InstancePathsIn(const std::string& folder, unsigned userId, const DisplayIdentity& display) {
  std::string base = folder;
  // An empty folder gets no slash, which keeps the path relative instead of at the root.
  if (!base.empty() && base.back() != '/') base += '/';
  base += InstanceBaseName(userId, display);
  return {base + ".lock", base + ".socket"};
}
