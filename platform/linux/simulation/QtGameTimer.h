// The game timer on Qt: a single-shot timer restarted after every tick with the wait that
// tick asked for, so the pace follows the system object's tick delay as it changes.
#pragma once

#include <functional>

#include <QTimer>

#include "framework/System.h"

namespace zarn {

class QtGameTimer final : public GameTimerControl {
 public:
  // fired runs one tick and gives the milliseconds to the next; firstWait gives the wait
  // before the first tick once the timer is enabled.
  QtGameTimer(std::function<int()> fired, std::function<int()> firstWait);

  bool Enabled() const override { return enabled_; }
  void SetEnabled(bool enabled) override;

 private:
  void Fire();

  QTimer timer_;
  std::function<int()> fired_;
  std::function<int()> firstWait_;
  bool enabled_ = false;
};

}  // namespace zarn
