// The root of the persistent state classes, and the tick counter.
#pragma once

#include <cstdint>

#include "framework/Types.h"

class TZarnClass {
 public:
  virtual ~TZarnClass() = default;
  // Returns 0; kept for the simulations built on the framework.
  virtual std::intptr_t StateQuery() { return 0; }
};

// Counts down from the value put into Tick and stops at 0; never reloads itself.
class TTick : public TZarnClass {
 public:
  TTick() = default;
  // The simulations' argument-less construction: Tick 0.
  static TTick CreateEmpty() { return TTick(); }

  int Tick() const { return FTick; }
  void SetTick(int value) { FTick = value; }

  virtual TColour StateColour() const;
  // One tick; true exactly when this tick brought the count to 0.
  virtual bool CountDown();

  void ClearTick() { FTick = 0; }
  bool TickExpired() const { return FTick <= 0; }
  bool TickRunning() const { return FTick > 0; }

 protected:
  int FTick = 0;
};
