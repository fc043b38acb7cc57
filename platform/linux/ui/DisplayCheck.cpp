/*
 * Tells whether one of the platforms Qt would try can reach a display, and gives a reason when
 * none can. The list of platforms comes from the command line, else from the environment, else
 * from a default. X11 and Wayland entries are tested by really connecting and then closing the
 * connection again. The search ends at the first platform without a problem.
 */
#include "platform/linux/ui/DisplayCheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include <QByteArray>

#include <xcb/xcb.h>

#include "framework/ControlCharacters.h"

namespace zarn {

namespace {

// The value of a Qt option such as -display, in either of the forms Qt takes.
std::optional<std::string> QtArgument(int argc, char** argv, std::string_view name) {
  // The last argument is not examined as an option, as no value could follow it.
  for (int i = 1; i + 1 < argc; ++i) {
    std::string_view arg = argv[i];
    // Dropping one dash lets "--display" match in the same way as "-display".
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg.size() == name.size() + 1 && arg.starts_with('-') && arg.substr(1) == name) return argv[i + 1];
  }
  return std::nullopt;
}

// The platforms Qt will try, by name without their options: "xcb:x=y;wayland" gives both.
std::vector<std::string> Platforms(int argc, char** argv) {
  // The command line wins over the variable; an empty value from either leads to the default
  // below.
  std::string list = QtArgument(argc, argv, "platform").value_or(qgetenv("QT_QPA_PLATFORM").toStdString());
  std::vector<std::string> names;
  if (list.empty()) {
    // Qt's own choice: X11, or Wayland in a Wayland session.
    names = {"xcb"};
    if (qgetenv("XDG_SESSION_TYPE").toStdString() == "wayland") names.push_back("wayland");
    return names;
  }
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = list.find(';', start);
    // For "xcb:x=y;wayland" the first end is 7 and the next start 8. In the last entry end is
    // npos, so the count reaches past the end and substr takes the rest.
    const std::string entry = list.substr(start, end - start);
    names.push_back(entry.substr(0, entry.find(':')));
    if (end == std::string::npos) return names;
    start = end + 1;
  }
}

std::string X11Problem(int argc, char** argv) {
  const std::string display = QtArgument(argc, argv, "display").value_or(qgetenv("DISPLAY").toStdString());
  if (display.empty()) return "no display (DISPLAY is not set)";
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool failed = xcb_connection_has_error(connection) != 0;
  // xcb_connect returns a connection object even when it fails, and that too has to be released.
  xcb_disconnect(connection);
  return failed ? "the display " + EscapeControlCharacters(display) + " cannot be reached" : "";
}

std::string WaylandProblem() {
  std::string name = qgetenv("WAYLAND_DISPLAY").toStdString();
  if (name.empty()) name = "wayland-0";
  // An absolute name is used as it stands; otherwise "wayland-0" with a runtime directory of
  // /run/user/1000 gives /run/user/1000/wayland-0.
  const std::string path = name.starts_with('/') ? name : qgetenv("XDG_RUNTIME_DIR").toStdString() + "/" + name;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string problem = "the Wayland display " + EscapeControlCharacters(name) + " cannot be reached";
  // A path as long as sun_path is refused too, because the copy below includes the terminating
  // zero.
  if (path.size() >= sizeof(address.sun_path)) return problem;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return problem;
  const bool failed = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0;
  ::close(socket);
  return failed ? problem : "";
}

}  // namespace

std::string DisplayProblem(int argc, char** argv) {
  std::string first;
  for (const std::string& platform : Platforms(argc, argv)) {
    std::string problem;
    if (platform == "xcb") problem = X11Problem(argc, argv);
    else if (platform.starts_with("wayland")) problem = WaylandProblem();
    // Any other platform (offscreen, vnc, ...) needs no display of this kind.
    if (problem.empty()) return {};
    // Later problems do not replace the first, so the message is about the platform Qt would try
    // first.
    if (first.empty()) first = problem;
  }
  return first;
}

}  // namespace zarn
