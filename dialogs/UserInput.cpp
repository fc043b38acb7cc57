/*
 * Defines the berth input's factory and pointer, and cuts text to a length.
 */
#include "dialogs/UserInput.h"

namespace zarn {

FormFactory<TBerthInput> BerthInputFactory;
TBerthInput* BerthInput = nullptr;

std::string TruncateText(const std::string& text, int count) {
  // Tested first: a negative count would become a huge size below.
  if (count < 1) return {};
  if (static_cast<std::size_t>(count) < text.size()) return text.substr(0, count);
  return text;
}

}  // namespace zarn
