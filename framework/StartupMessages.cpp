/*
 * Passes a start-up text straight to ShowUserMessage, or keeps it in order of arrival while the
 * hold is on.
 */
#include "framework/StartupMessages.h"

#include <utility>
#include <vector>

#include "framework/UserMessages.h"

namespace zarn {

namespace {

bool held = false;
std::vector<std::string> waiting;

}  // namespace

void ShowStartupMessage(const std::string& text) {
  if (held)
    waiting.push_back(text);
  else
    ShowUserMessage(text);
}

void HoldStartupMessages() { held = true; }

void ReleaseStartupMessages(bool show) {
  held = false;
  // The list is emptied even when nothing is shown, so dropped texts cannot turn up at a later
  // release.
  const auto texts = std::exchange(waiting, {});
  if (show)
    for (const auto& text : texts) ShowUserMessage(text);
}

}  // namespace zarn
