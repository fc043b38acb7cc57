// The framework unit's start and end.
#pragma once

#include <memory>
#include <string>

namespace zarn {

class TZarnClass;

// Kept for the simulations; nothing in the launcher assigns them.
extern std::unique_ptr<TZarnClass> SpareObject;
extern std::string SpareText;

// Registers the state classes by name.
void ZarnBaseUnitStart();
// Forgets the berth input form (the application has freed it already), frees
// SpareObject and empties SpareText and the program's folder and name.
void ZarnBaseUnitEnd();

}  // namespace zarn
