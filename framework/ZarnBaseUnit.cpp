/*
 * Defines two spare globals, registers state classes at start and, at the end, resets those
 * globals along with ones declared in other units.
 */
#include "framework/ZarnBaseUnit.h"

#include "dialogs/UserInput.h"
#include "framework/ProgramValues.h"
#include "framework/StateClasses.h"
#include "framework/Tick.h"
#include "framework/UserMessages.h"

namespace zarn {

std::unique_ptr<TZarnClass> SpareObject;
std::string SpareText;

void ZarnBaseUnitStart() { RegisterStateClasses(); }

void ZarnBaseUnitEnd() {
  // Only cleared: deleting here would free the form twice.
  BerthInput = nullptr;
  FreeAndClear(SpareObject);
  SpareText.clear();
  ProgramDir.clear();
  ProgramName.clear();
}

}  // namespace zarn
