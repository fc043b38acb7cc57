#include "app/zarn_state/StatePrototypes.h"

#include "app/zarn_state/DetachedForm.h"
#include "framework/StateClasses.h"
#include "framework/System.h"

StatePrototypes::StatePrototypes(const std::vector<RecordSpec>& specs) : form_(std::make_unique<DetachedForm>()) {
  RegisterStateClasses();
  objects_.reserve(specs.size());
  for (const auto& spec : specs) {
    if (spec.className == "TSystem")
      objects_.push_back(std::make_unique<TSystem>(*form_, 0, 0, 4, 110, spec.wtt ? 30 : spec.rows, false, false,
                                                   spec.wtt));
    else
      objects_.push_back(FindStateClass(spec.className).createEmpty());
  }
}

// Out of line: the form type is complete here.
StatePrototypes::~StatePrototypes() = default;
