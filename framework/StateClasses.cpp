/*
 * Keeps a table from class names to functions that make an object, either empty or read from a
 * stream. RegisterStateClasses fills it and FindStateClass looks names up without regard to case,
 * so registration must come before the first lookup.
 */
#include "framework/StateClasses.h"

#include <vector>

#include "framework/StateObjects.h"
#include "framework/System.h"
#include "framework/TextCase.h"

namespace zarn {

namespace {

std::vector<StateClass>& Registry() {
  // A static inside the function is made on first use, so registering works even during the
  // start-up of other global objects.
  static std::vector<StateClass> classes;
  return classes;
}

template <typename T>
StateClass ClassOf(std::string name) {
  return {std::move(name), [] { return std::make_unique<T>(); },
          [](TStream& stream) -> std::unique_ptr<TZarnClass> { return TZarnClass::CreateFromStream<T>(stream); }};
}

template <typename T>
StateClass TickClassOf(std::string name) {
  StateClass c = ClassOf<T>(std::move(name));
  // Only the empty maker is replaced by T::CreateEmpty; reading from a stream stays as ClassOf
  // made it. T still needs a default constructor, because ClassOf compiles a call to it.
  c.createEmpty = [] { return std::make_unique<T>(T::CreateEmpty()); };
  return c;
}

// The system object is drawn on its owner form and sized by its rows; it cannot be made
// from a name alone.
StateClass SystemClass() {
  auto refuse = [] { return EZarnError("TSystem cannot be created by name: it needs its owner form and rows"); };
  return {"TSystem", [refuse]() -> std::unique_ptr<TZarnClass> { throw refuse(); },
          [refuse](TStream&) -> std::unique_ptr<TZarnClass> { throw refuse(); }};
}

}  // namespace

void RegisterStateClass(StateClass stateClass) {
  for (auto& entry : Registry())
    if (SameTextCaseBlind(entry.name, stateClass.name)) {
      // Registering a known name replaces its entry in place, so a name has one entry however its
      // case is written.
      entry = std::move(stateClass);
      return;
    }
  Registry().push_back(std::move(stateClass));
}

const StateClass& FindStateClass(const std::string& name) {
  // The result refers into the table; registering another class may move the entries, so it must
  // not be kept across that.
  for (const auto& entry : Registry())
    if (SameTextCaseBlind(entry.name, name)) return entry;
  throw EClassNotFound("Class " + name + " not found");
}

void RegisterStateClasses() {
  RegisterStateClass(ClassOf<TDistance>("TDistance"));
  RegisterStateClass(TickClassOf<TLocoHold>("TLocoHold"));
  RegisterStateClass(SystemClass());
  RegisterStateClass(TickClassOf<TTick>("TTick"));
  RegisterStateClass(ClassOf<TTrTime>("TTrTime"));
  RegisterStateClass(TickClassOf<TTSect>("TTSect"));
}

}  // namespace zarn
