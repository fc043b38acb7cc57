// The published properties of TToneGen as text: which are stored, and how each is read back.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tonegen/ToneGen.h"

namespace zarn {

struct TPublishedProperty {
  std::string name;
  // The value's text when the property is to be stored, nothing when it holds its default.
  std::function<std::optional<std::string>(const TToneGen&)> stored;
  // Reads a value's text into the action that writes it through the setter; throws
  // EReadError when the text is no value of the property's type.
  std::function<std::function<void(TToneGen&)>(const std::string&)> parse;
};

// In published order.
const std::vector<TPublishedProperty>& ToneGenProperties();

}  // namespace zarn
