// What the single-instance control needs from the system. A new copy hands over to the copy
// that runs before it loads any toolkit (InstanceHandOver); only a copy that must show a
// window goes on, and answers later copies on its user-interface thread (InstancePlatform).
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace zarn {
class Form;
}

// What a new copy's hand-over came to.
enum class HandOverResult {
  HandedOver,   // the running copy took the request and comes back to the user: this copy ends
  NoneRunning,  // this copy holds the marker now: it is the running copy
  NoAnswer,     // a copy runs but did not answer in time: this copy holds a marker of its own and
                // stands in for it, answering later copies in its place
  Failed,       // no marker could be had; FailureDetail says why
};

// How long a new copy waits for the running copy's answer before it shows its own window.
inline constexpr std::chrono::milliseconds HandOverWait{5000};

// The first thing a copy does, before any toolkit or display library is loaded.
class InstanceHandOver {
 public:
  virtual ~InstanceHandOver() = default;
  // Asks the running copy, if any, to come back to the user, passing on token (what the
  // desktop started this copy with: a start-up id or an activation token; empty when none),
  // and waits at most `wait` for its answer. Whatever it answers, the marker's wait is bounded.
  virtual HandOverResult HandOver(const std::string& token, std::chrono::milliseconds wait) = 0;
  // After Failed: what went wrong and what the user can do, for the error's report.
  virtual std::string FailureDetail() const { return {}; }
};

// Receives, on the user-interface thread, what a later copy asks of the running one.
class InstanceReceiver {
 public:
  virtual ~InstanceReceiver() = default;
  // A later copy, started with token, asks this one to come back to the user. The platform
  // answers that copy once this returns.
  virtual void InstanceWndProc(const std::string& token) = 0;
};

// What the copy that shows a window needs, on its user-interface thread.
class InstancePlatform {
 public:
  virtual ~InstancePlatform() = default;

  // What this copy's hand-over came to.
  virtual HandOverResult Outcome() = 0;
  // After a failed step: what went wrong and what the user can do; empty when nothing to add.
  virtual std::string FailureDetail() { return {}; }

  // Starts handing later copies' requests to receiver; false when this copy cannot hear them.
  virtual bool Hook(InstanceReceiver& receiver) = 0;
  virtual void Unhook() = 0;

  virtual bool IsMinimised(zarn::Form& window) = 0;
  virtual void Restore(zarn::Form& window) = 0;
  // Brings window (none: nothing to bring) to the front for a later copy started with token,
  // and ends the desktop's start-up feedback for that token.
  virtual void Activate(zarn::Form* window, const std::string& token) = 0;
};

InstancePlatform& TheInstancePlatform();
void InstallInstancePlatform(InstancePlatform* platform);
