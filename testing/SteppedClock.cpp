/*
 * Passes event handling to the test's callback and records information boxes for reading.
 */
#include "testing/SteppedClock.h"

namespace zarn {

void SteppedClock::ProcessMessages() {
  if (OnEvents) OnEvents();
}

void SteppedClock::ShowInformation(const std::string& caption, const std::string& text) {
  Informations.push_back(caption + "|" + text);
}

}  // namespace zarn
