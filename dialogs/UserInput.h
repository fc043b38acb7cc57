// The berth input dialog TBerthInput, and the text helper of the user-input unit.
#pragma once

#include <string>
#include <vector>

#include "dialogs/DialogFrame.h"
#include "dialogs/FormFactory.h"

namespace zarn {

// Asks for a berth code of up to three characters and accepts only codes its list offers:
// what is typed is completed to the first matching list entry (see BerthCompletion.h). Its
// DialogFrame: the dialog opens at its designed place until moved, for example over the game
// with TheSystem->CentreOverOwner(*BerthInput).
class TBerthInput : public DialogFrame {
 public:
  // The characters the edit field holds.
  static constexpr int CodeLength = 3;

  // The title bar's text: "Input " until a caller sets another, such as the question asked.
  virtual void SetCaption(const std::string& caption) = 0;
  // The question asked, over the field ("Which train is this? The 06:02 to Eastholm"), so
  // that the title can stay short: the dialog grows by kBerthPromptHeight pixels to show it
  // on up to two lines; empty, as at first, the dialog has its designed size. The default does
  // nothing, for dialogs of your own.
  virtual void SetPrompt(const std::string& prompt) { (void)prompt; }
  // The codes offered; the dialog keeps them sorted without regard to case. A code longer
  // than CodeLength is refused with EZarnError naming it, and the list stays as it was.
  virtual void SetItems(const std::vector<std::string>& items) = 0;
  virtual std::vector<std::string> Items() const = 0;
  // The edit field, which holds CodeLength characters at most (a longer text set here is cut
  // there). A text preset before showing is completed against the list.
  virtual std::string Text() const = 0;
  virtual void SetText(const std::string& text) = 0;

  // Shows the dialog modally: mrOk or mrCancel.
  virtual int ShowModal() = 0;
};

// The height a prompt adds to the berth input (SetPrompt).
inline constexpr int kBerthPromptHeight = 30;

extern FormFactory<TBerthInput> BerthInputFactory;

// The berth input of the running program; null while there is none. Whoever created the
// dialog frees it (in a simulation, the host that runs it); this variable never owns it.
extern TBerthInput* BerthInput;

// The first count characters of text; the whole text when it is not longer; empty below 1.
std::string TruncateText(const std::string& text, int count);

}  // namespace zarn
