// The list form TZarnListForm: a sizeable tool window with a "Close Window" button, a
// black strip for a heading and a black, read-only listing below it. The launcher never
// shows it; the simulations show their lists in it.
#pragma once

#include <string>

#include "dialogs/DialogFrame.h"
#include "dialogs/FormFactory.h"

namespace zarn {

// Its DialogFrame: the desktop places the form until it is moved, for example over the game
// with TheSystem->CentreOverOwner(*form).
class TZarnListForm : public DialogFrame {
 public:

  virtual void SetCaption(const std::string& caption) = 0;
  // The strip's text, at its left, in yellow.
  virtual void SetHeading(const std::string& heading) = 0;
  // The listing's lines (CR LF, CR or LF end a line), in the screen's grey; not wrapped.
  virtual void SetListing(const std::string& text) = 0;
  // For tables: true shows the heading and the listing in the screen font ZARN, whose
  // characters all have one width, so that columns laid out with blanks line up; false, the
  // default, in the form's own proportional font.
  virtual void SetFixedPitch(bool fixed) = 0;

  // Shows the form modally: mrCancel once "Close Window", Escape or the close box closed it.
  virtual int ShowModal() = 0;
};

extern FormFactory<TZarnListForm> ZarnListFormFactory;

}  // namespace zarn
