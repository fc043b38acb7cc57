#include "app/zarn_state/StatePrototypes.h"

#include "app/zarn_state/DetachedForm.h"
#include "framework/StateClasses.h"
#include "framework/System.h"

StatePrototypes::StatePrototypes(const std::vector<LayoutEntry>& entries) : form_(std::make_unique<DetachedForm>()) {
  RegisterStateClasses();
  objects_.reserve(entries.size());
  for (const auto& entry : entries) {
    if (entry.className == "TSystem")
      objects_.push_back(std::make_unique<TSystem>(*form_, 0, 0, 4, 110, entry.wtt ? 30 : entry.rows, false, false,
                                                   entry.wtt));
    else
      objects_.push_back(FindStateClass(entry.className).createEmpty());
  }
}

// Out of line: the form type is complete here.
StatePrototypes::~StatePrototypes() = default;
