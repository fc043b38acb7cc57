// The message form TZARNUserMsg: the framework shows every message the user must read through it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dialogs/DialogFrame.h"

namespace zarn {

class Form;

// Its place and outer size are those of its DialogFrame.
class TZARNUserMsg : public DialogFrame {
 public:
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetTitle(const std::string& title) = 0;       // lblTitle
  virtual void SetMessageText(const std::string& text) = 0;  // mmUsrMsg; CR LF breaks lines
  // Shows the form modally; returns when the user has closed it.
  virtual void ShowModal() = 0;
};

// Makes a fresh message form owned by the given form.
using UserMsgFactory = std::function<std::unique_ptr<TZARNUserMsg>(Form& owner)>;
void InstallUserMsgFactory(UserMsgFactory factory);
std::unique_ptr<TZARNUserMsg> CreateUserMsg(Form& owner);

// Shows the form modally with MessageShowing set (framework/UserMessages.cpp).
void ShowMessageForm(TZARNUserMsg& form);

// Holds the message form while a message is shown; null otherwise.
extern TZARNUserMsg* ZARNUserMsg;

}  // namespace zarn
