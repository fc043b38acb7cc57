// A copy started while the launcher already runs on its display hands over to it and ends
// without showing a window. Such a copy need not bring up Qt's display connection, which is
// most of what a start costs: it goes through its start-up on Qt's offscreen platform, and
// speaks to the display itself for the one thing it does there, asking for the running
// copy's window. Should it need to show anything after all (no answer came, or an error),
// it starts again as an ordinary copy, since Qt keeps the platform it started with.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QObject>

#include "platform/linux/instance/InstanceNames.h"

struct xcb_connection_t;

// Why a copy started itself again, told to the copy it started; read once, at start.
enum class Restart { None, Shown, Unanswered };
Restart TakeRestartReason();
// The successor's lock that a copy which got no answer kept open across its restart; -1 when none.
int TakeKeptSuccessorLock();

class QuickHandOver {
 public:
  // Decided before the QApplication is made: quick when this is a plain start (no arguments)
  // of an X11 launcher, a running copy holds the marker, and the display answers. A quick
  // copy runs on the offscreen platform from then on.
  static QuickHandOver Prepare(int argc, Restart restart);
  ~QuickHandOver();
  QuickHandOver(QuickHandOver&& other) noexcept;
  QuickHandOver(const QuickHandOver&) = delete;
  QuickHandOver& operator=(const QuickHandOver&) = delete;
  QuickHandOver& operator=(QuickHandOver&&) = delete;

  bool Active() const { return connection_ != nullptr; }
  // The display's connection and name, for the single-instance control; only when active.
  xcb_connection_t* Connection() const { return connection_; }
  const DisplayIdentity& Display() const { return display_; }

 private:
  QuickHandOver() = default;
  xcb_connection_t* connection_ = nullptr;
  DisplayIdentity display_;
};

// Starts the program again as an ordinary copy, in place of this process, when a window of
// a quick copy is about to be shown: the same arguments and the environment it started with.
class RestartWhenShown final : public QObject {
 public:
  // keepLock makes the successor's lock, if this copy holds it, stay open across the restart
  // and gives its descriptor (else -1).
  RestartWhenShown(char** argv, std::vector<std::string> environment, std::function<bool()> unanswered,
                   std::function<int()> keepLock);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[noreturn]] void RestartNow();

  char** argv_;
  std::vector<std::string> environment_;
  std::function<bool()> unanswered_;
  std::function<int()> keepLock_;
};

// The environment the copy started again is given: the first one's, with the reason and the
// kept lock's descriptor, if any.
std::vector<std::string> RestartEnvironment(std::vector<std::string> environment, Restart reason,
                                            int keptLock = -1);
