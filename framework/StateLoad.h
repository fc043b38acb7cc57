// A game's state objects as one save: written one after another, and loaded as a whole, so
// that a save cut short, too long or refused by the simulation's own check leaves the running
// game exactly as it was.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Exceptions.h"

namespace zarn {

class TStream;
class TZarnClass;

// Why a save was not loaded: the record and its class, or the simulation's own reason.
class EStateLoadError : public EZarnError {
 public:
  using EZarnError::EZarnError;
};

// The objects of one save, in the order of their records.
using StateObjectList = std::vector<TZarnClass*>;

// The simulation's check of a loaded state, run on the objects once every record is in them:
// empty when a game can hold it, otherwise what is wrong, naming the object and field
// ("train 3: its booked time 1500 lies outside the shift"). It must change nothing.
using StateCheck = std::function<std::string()>;

// Each object's SaveState, in order.
void SaveStates(const StateObjectList& objects, TStream& stream);

// Keeps a copy of every object (its own SaveState), reads each record with the object's own
// LoadState, requires the stream to end there, and runs check. If a record is short, bytes are
// left over or check answers, every object is given back its copy, the random generator its
// state and the system object its long delay, and EStateLoadError says what was wrong.
void LoadStates(const StateObjectList& objects, TStream& stream, const StateCheck& check);

}  // namespace zarn
