/*
 * Lets a copy do its start-up offscreen when another already holds the marker on its X11 display,
 * and replaces it by an ordinary start if a window is shown after all. Prepare checks the settings
 * and the marker before it opens an xcb connection, which the returned object owns. The event
 * filter turns the first show of a top-level window into an execve of the same program. The reason
 * and a kept lock's descriptor cross that call as environment variables, which the Take functions
 * read and remove. A reason other than None makes Prepare decline, so the new copy cannot loop
 * back here.
 */
#include "platform/linux/instance/QuickHandOver.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

#include <QEvent>
#include <QWidget>

#include <xcb/xcb.h>

#include "platform/linux/instance/InstanceLock.h"
#include "platform/linux/instance/PrivateFolder.h"

namespace {

constexpr char RestartVariable[] = "POMERAL_RESTARTED";
constexpr char KeptLockVariable[] = "POMERAL_SUCCESSOR_LOCK";

// The marker is held by the running copy for its whole life; a copy that finds it held asks
// that one to come forward. Only a hint here: the single-instance control decides.
bool RunningCopyHolds(const DisplayIdentity& display) {
  const auto folder = PrivateRuntimeFolder();
  if (!folder || !IsPrivateFolder(*folder)) return false;
  const int fd = open(folder->c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  InstanceLock probe;
  const bool held = probe.Acquire(fd, InstancePathsIn(*folder, getuid(), display).LockName) == MarkerResult::HeldByAnother;
  close(fd);
  return held;
}

}  // namespace

Restart TakeRestartReason() {
  const std::string reason = qgetenv(RestartVariable).toStdString();
  // Removed once read, so programs started from here do not inherit it; a second call gives None.
  unsetenv(RestartVariable);
  if (reason.empty()) return Restart::None;
  return reason == "unanswered" ? Restart::Unanswered : Restart::Shown;
}

int TakeKeptSuccessorLock() {
  bool ok = false;
  const int fd = qEnvironmentVariableIntValue(KeptLockVariable, &ok);
  unsetenv(KeptLockVariable);
  // Descriptors 0 to 2 are the standard streams and never taken for a lock: "7" gives 7, while
  // "2", an unset variable or text that is no number gives -1.
  return ok && fd > 2 ? fd : -1;
}

QuickHandOver QuickHandOver::Prepare(int argc, Restart restart) {
  QuickHandOver quick;
  // Options for Qt, another platform than X11, or a copy that already found it must show
  // itself: an ordinary start.
  if (restart != Restart::None || argc > 1) return quick;
  const std::string platform = qgetenv("QT_QPA_PLATFORM").toStdString();
  const std::string display = qgetenv("DISPLAY").toStdString();
  if ((!platform.empty() && platform != "xcb") || display.empty()) return quick;
  if (!RunningCopyHolds({"x11", display})) return quick;
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    // xcb hands back an object even when connecting failed, and that too must be released.
    xcb_disconnect(connection);
    return quick;  // the ordinary start says why
  }
  quick.connection_ = connection;
  quick.display_ = {"x11", display};
  // The environment given to RestartWhenShown has to be copied before this, as RestartEnvironment
  // leaves this variable alone and the new copy would come up offscreen too.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return quick;
}

QuickHandOver::QuickHandOver(QuickHandOver&& other) noexcept
    : connection_(std::exchange(other.connection_, nullptr)), display_(std::move(other.display_)) {}

QuickHandOver::~QuickHandOver() {
  if (connection_) xcb_disconnect(connection_);
}

std::vector<std::string> RestartEnvironment(std::vector<std::string> environment, Restart reason, int keptLock) {
  const std::string prefix = std::string(RestartVariable) + "=";
  const std::string lockPrefix = std::string(KeptLockVariable) + "=";
  // Old entries go first, so a name never appears twice with two values.
  std::erase_if(environment, [&](const std::string& entry) {
    return entry.starts_with(prefix) || entry.starts_with(lockPrefix);
  });
  if (reason != Restart::None) environment.push_back(prefix + (reason == Restart::Unanswered ? "unanswered" : "shown"));
  if (keptLock >= 0) environment.push_back(lockPrefix + std::to_string(keptLock));
  return environment;
}

RestartWhenShown::RestartWhenShown(char** argv, std::vector<std::string> environment, std::function<bool()> unanswered,
                                   std::function<int()> keepLock)
    : argv_(argv),
      environment_(std::move(environment)),
      unanswered_(std::move(unanswered)),
      keepLock_(std::move(keepLock)) {}

bool RestartWhenShown::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  // Child widgets get show events too, but only a window of its own needs a real display.
  const bool window = watched->isWindowType() || (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow());
  if (window) RestartNow();
  return false;
}

// The same program, not whatever its name now finds: this one's file, through /proc.
void RestartWhenShown::RestartNow() {
  const auto environment =
      RestartEnvironment(environment_, unanswered_() ? Restart::Unanswered : Restart::Shown, keepLock_());
  std::vector<char*> pointers;
  // These point into environment's strings, which must stay unchanged until execve.
  for (const std::string& entry : environment) pointers.push_back(const_cast<char*>(entry.c_str()));
  pointers.push_back(nullptr);
  // execve discards unwritten stdio buffers.
  std::fflush(nullptr);
  execve("/proc/self/exe", argv_, pointers.data());
  const int error = errno;
  std::fprintf(stderr, "pomeral: cannot start again to show the window: %s\n", std::strerror(error));
  // Reached only when execve failed; ends without running destructors or exit handlers.
  std::_Exit(1);
}
