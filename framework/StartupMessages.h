// Start-up messages that concern only a copy that goes on to show its window. A launcher
// started while another runs waits to hand over to that one; it must not stop for a message
// about its own window first, so such messages are held while it waits: shown if it carries
// on after all, dropped if it hands over.
#pragma once

#include <string>

namespace zarn {

// Shows the text as ShowUserMessage does, or holds it while held.
void ShowStartupMessage(const std::string& text);
void HoldStartupMessages();
// Ends the holding: shows what was held when show is true, else drops it.
void ReleaseStartupMessages(bool show);

}  // namespace zarn
