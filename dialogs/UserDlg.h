// The query dialog TQueryDialog: a prompt centred above three buttons. Its caller sets the
// prompt and the captions of the two upper buttons; the dialog answers mrOk for the left
// button, mrYes for the right one and mrCancel for Cancel, Escape or the close box.
#pragma once

#include <string>

#include "dialogs/DialogFrame.h"
#include "dialogs/FormFactory.h"

namespace zarn {

// Its DialogFrame: the dialog opens at its designed place until moved, for example over the
// game with TheSystem->CentreOverOwner(*QueryDialog).
class TQueryDialog : public DialogFrame {
 public:
  // Client area, 179 x 116 as designed. The user cannot resize the dialog; when its caller
  // does, the buttons keep to their edges and the prompt and Cancel stretch in width.
  virtual int ClientWidth() const = 0;
  virtual int ClientHeight() const = 0;
  virtual void SetClientSize(int width, int height) = 0;

  virtual void SetCaption(const std::string& caption) = 0;
  // Wrapped at word boundaries and centred both ways in its 161 x 33 area.
  virtual void SetPrompt(const std::string& prompt) = 0;
  virtual void SetLeftCaption(const std::string& caption) = 0;
  virtual void SetRightCaption(const std::string& caption) = 0;

  // Shows the dialog modally with the left button focused: mrOk, mrYes or mrCancel.
  virtual int ShowModal() = 0;
};

extern FormFactory<TQueryDialog> QueryDialogFactory;

// The query dialog of the running program; null while there is none. Never owns it.
extern TQueryDialog* QueryDialog;

}  // namespace zarn
