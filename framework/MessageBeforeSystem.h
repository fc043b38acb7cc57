// The message form before the system object exists: for a program whose settings cannot make
// one (a grid too small for the status lines), where ShowUserMessage cannot be used yet.
#pragma once

#include <string>

namespace zarn {

class Form;

// Shows the text in the message form at its own place, modally, and returns when it is closed.
void ShowMessageBeforeSystem(Form& owner, const std::string& text);

}  // namespace zarn
