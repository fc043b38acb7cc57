// The root of the persistent state classes, and the tick counter.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "framework/Types.h"

namespace zarn {

class StateFields;
class TStream;

class TZarnClass {
 public:
  virtual ~TZarnClass() = default;

  // Plain construction, then the object's own LoadState.
  template <typename T>
  static std::unique_ptr<T> CreateFromStream(TStream& stream) {
    auto object = std::make_unique<T>();
    object->LoadState(stream);
    return object;
  }

  virtual std::string_view ClassName() const { return "TZarnClass"; }
  // Read or write the object's record. A load reads the whole record before it changes
  // anything: a short stream raises EStreamReadError and leaves the object as it was. A save
  // raises EStreamWriteError when the stream does not take the whole record. Both raise
  // EAbstractError on the root class, which has no record.
  virtual void LoadState(TStream& stream);
  virtual void SaveState(TStream& stream);
  // Visits the streamed fields in stream order; the root has none.
  virtual void StreamFields(StateFields&) {}
};

// Counts down from the value put into Tick and stops at 0; never reloads itself.
class TTick : public TZarnClass {
 public:
  TTick() = default;
  // The simulations' argument-less construction: Tick 0.
  static TTick CreateEmpty() { return TTick(); }

  std::string_view ClassName() const override { return "TTick"; }
  void LoadState(TStream& stream) override;
  void SaveState(TStream& stream) override;
  void StreamFields(StateFields& fields) override;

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

}  // namespace zarn
