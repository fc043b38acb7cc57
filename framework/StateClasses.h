// The class registry: the state classes by name, with the factories that make them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/Exceptions.h"

namespace zarn {

class TStream;
class TZarnClass;

class EClassNotFound : public EZarnError {
 public:
  using EZarnError::EZarnError;
};

struct StateClass {
  std::string name;
  // An empty object (through CreateEmpty where the class has one).
  std::function<std::unique_ptr<TZarnClass>()> createEmpty;
  // An object made by plain construction and then loaded from the stream.
  std::function<std::unique_ptr<TZarnClass>(TStream&)> createFromStream;
};

// A class registered again under the same name replaces the earlier entry.
void RegisterStateClass(StateClass stateClass);
// The class of that name, in any case; EClassNotFound when none is registered.
const StateClass& FindStateClass(const std::string& name);
// TDistance, TLocoHold, TSystem, TTick, TTrTime and TTSect.
void RegisterStateClasses();

}  // namespace zarn
