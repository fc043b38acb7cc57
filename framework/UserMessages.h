// Messages the user must read and dismiss, shown in the message form.
#pragma once

#include <memory>
#include <string>

namespace zarn {

class EZarnRuntimeExcept;

// Shows the text modally over the main window; returns when the user has closed it.
void ShowUserMessage(const std::string& text);
// Reports a run-time exception in the framework's fixed wording.
void ShowException(const EZarnRuntimeExcept& e);

// Frees the object held, if any, and clears the holder.
template <typename T>
void FreeAndClear(std::unique_ptr<T>& holder) {
  holder.reset();
}

// True while the message form is shown.
extern bool MessageShowing;

}  // namespace zarn
