// One object per record of a layout; the records are loaded into them and saved from them,
// so the command reads and writes bytes exactly as the simulations do.
#pragma once

#include <memory>
#include <vector>

#include "app/zarn_state/StateLayout.h"

namespace zarn {
class Form;
class TZarnClass;
}

class StatePrototypes {
 public:
  explicit StatePrototypes(const std::vector<LayoutEntry>& entries);
  ~StatePrototypes();
  StatePrototypes(const StatePrototypes&) = delete;
  StatePrototypes& operator=(const StatePrototypes&) = delete;

  std::size_t Count() const { return objects_.size(); }
  zarn::TZarnClass& At(std::size_t index) { return *objects_[index]; }

 private:
  // Declared first: the system objects are drawn on it and must go before it.
  std::unique_ptr<zarn::Form> form_;
  std::vector<std::unique_ptr<zarn::TZarnClass>> objects_;
};
