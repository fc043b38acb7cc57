#include "platform/linux/simulation/QtGameTimer.h"

#include <algorithm>

namespace zarn {

QtGameTimer::QtGameTimer(std::function<int()> fired, std::function<int()> firstWait)
    : fired_(std::move(fired)), firstWait_(std::move(firstWait)) {
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Fire(); });
}

void QtGameTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (enabled_) timer_.start(std::max(firstWait_(), 0));
  else timer_.stop();
}

// A tick that turns the timer off and on again has restarted it already.
void QtGameTimer::Fire() {
  const int next = fired_();
  if (enabled_ && !timer_.isActive()) timer_.start(std::max(next, 0));
}

}  // namespace zarn
