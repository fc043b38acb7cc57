// The message form on Qt: logo, title, close button and a read-only memo in the
// screen font, shown modally.
#pragma once

#include "dialogs/UserMsg.h"
#include "platform/linux/ui/OnScreenDialog.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zarn {

class UserMsgDialog final : public OnScreenForm<TZARNUserMsg> {
 public:
  explicit UserMsgDialog(QWidget* owner = nullptr);

  void SetCaption(const std::string& caption) override;
  void SetTitle(const std::string& title) override;
  void SetMessageText(const std::string& text) override;
  void ShowModal() override { exec(); }

 protected:
  // The form has no cancel button, so Escape does not close it.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QLabel* imgZarn_;
  QLabel* lblTitle_;
  QPushButton* btnClose_;
  QPlainTextEdit* mmUsrMsg_;
};

// Installs the factory that makes the message forms of the program: each is a child of
// its owner window (centred over it, kept above it), which must outlive it.
void InstallQtUserMsgFactory();

// CR LF, and a lone CR or LF, become the memo's line breaks.
QString MemoText(const std::string& text);
// The screen font ZARN, every character one width: the memo's, and the list form's tables'.
QFont ScreenFont(int pixelHeight);

}  // namespace zarn
