#include "framework/StateLoad.h"

#include <cstdint>

#include "framework/Stream.h"
#include "framework/System.h"
#include "framework/SystemInternals.h"
#include "framework/Tick.h"
#include "tonegen/RtlRandom.h"

namespace zarn {

namespace {

// What a load changes besides the records: the system object's LoadState seeds the random
// generator and restarts the long delay. Kept with the copies, so that a refusal undoes it.
class Snapshot {
 public:
  explicit Snapshot(const StateObjectList& objects)
      : objects_(objects), copies_(objects.size()), longDelays_(objects.size()), seed_(RandSeed()) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      objects_[i]->SaveState(copies_[i]);
      const auto* system = dynamic_cast<const TSystem*>(objects_[i]);
      longDelays_[i] = system ? SystemInternals::LongDelayTicks(*system) : 0;
    }
  }

  // Each object reads its own copy from the start: one that misreads its record cannot
  // shift another's.
  void Restore() {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      copies_[i].SetPosition(0);
      objects_[i]->LoadState(copies_[i]);
      if (auto* system = dynamic_cast<TSystem*>(objects_[i])) SystemInternals::LongDelayTicks(*system) = longDelays_[i];
    }
    RandSeed() = seed_;
  }

 private:
  const StateObjectList& objects_;
  std::vector<TMemoryStream> copies_;
  std::vector<int> longDelays_;
  std::uint32_t seed_;
};

std::string RecordName(const StateObjectList& objects, std::size_t index) {
  return "record " + std::to_string(index + 1) + " of " + std::to_string(objects.size()) + " (" +
         std::string(objects[index]->ClassName()) + ")";
}

std::size_t BytesLeft(TStream& stream) {
  std::size_t left = 0;
  std::uint8_t buffer[4096];
  while (const std::size_t n = stream.Read(buffer, sizeof buffer)) left += n;
  return left;
}

// Reads every record; the reason the save is not whole, or empty.
std::string ReadRecords(const StateObjectList& objects, TStream& stream) {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    try {
      objects[i]->LoadState(stream);
    } catch (const EZarnError& e) {
      return RecordName(objects, i) + " could not be read: " + e.what();
    }
  }
  if (const std::size_t left = BytesLeft(stream))
    return std::to_string(left) + " bytes follow the last record, " + RecordName(objects, objects.size() - 1);
  return {};
}

}  // namespace

void SaveStates(const StateObjectList& objects, TStream& stream) {
  for (TZarnClass* object : objects) object->SaveState(stream);
}

void LoadStates(const StateObjectList& objects, TStream& stream, const StateCheck& check) {
  if (objects.empty()) throw EStateLoadError("There are no state objects to load.");
  Snapshot before(objects);
  std::string why;
  try {
    why = ReadRecords(objects, stream);
    if (why.empty() && check) why = check();
  } catch (...) {
    before.Restore();
    throw;
  }
  if (why.empty()) return;
  before.Restore();
  throw EStateLoadError(why);
}

}  // namespace zarn
