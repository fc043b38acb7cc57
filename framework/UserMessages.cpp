/*
 * Fills in a message form and runs it modally after a beep. The usual path works through
 * TheSystem, marking it as waiting for the user and centring the form over its owner window;
 * ShowMessageBeforeSystem needs only the owner it is given, so it can run while there is no system
 * object.
 */
#include "framework/UserMessages.h"

#include "dialogs/UserMsg.h"
#include "framework/Application.h"
#include "framework/Exceptions.h"
#include "framework/ProgramValues.h"
#include "framework/MessageBeforeSystem.h"
#include "framework/System.h"

namespace zarn {

bool MessageShowing = false;

namespace {

const char* const CopyrightNotice = "\xA9 ZARN ";

void FillIn(TZARNUserMsg& form, const std::string& text) {
  form.SetCaption(CopyrightNotice + std::to_string(ReleaseYear));
  form.SetTitle(GameTitle);
  form.SetMessageText(text);
}

// Builds, shows and frees one message form; the clean-up always runs.
void PutUpMessage(const std::string& text) {
  std::unique_ptr<TZARNUserMsg> form;
  // Declared after form, so it runs while the holder still exists, on the early return and on an
  // exception too. It clears the global pointer, which does not own the form, and ends the waiting
  // state.
  struct CleanUp {
    std::unique_ptr<TZARNUserMsg>& form;
    ~CleanUp() {
      FreeAndClear(form);
      ZARNUserMsg = nullptr;
      TheSystem->SetWaitingUser(false);
      TheSystem->ClearInput();
    }
  } cleanUp{form};

  TheSystem->RestartLongDelay();
  TheSystem->SetWaitingUser(true);
  form = CreateUserMsg(TheSystem->OwnerForm());
  if (!form) return;
  ZARNUserMsg = form.get();
  TheSystem->CentreOverOwner(*form);
  FillIn(*form, text);
  ShowMessageForm(*form);
}

}  // namespace

void ShowUserMessage(const std::string& text) {
  TheApplication().MessageBeep();
  try {
    PutUpMessage(text);
  } catch (const EZarnRuntimeExcept& e) {
    ShowException(e);
  }
}

void ShowMessageBeforeSystem(Form& owner, const std::string& text) {
  TheApplication().MessageBeep();
  std::unique_ptr<TZARNUserMsg> form = CreateUserMsg(owner);
  if (!form) return;
  FillIn(*form, text);
  ShowMessageForm(*form);
}

void ShowException(const EZarnRuntimeExcept& e) {
  ShowUserMessage(std::string("An Exception has occurred:\r\n \"") + e.what() + "\" ");
}

void ShowMessageForm(TZARNUserMsg& form) {
  MessageShowing = true;
  form.ShowModal();
  MessageShowing = false;
}

}  // namespace zarn
