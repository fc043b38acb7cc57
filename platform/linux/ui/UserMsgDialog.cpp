/*
 * Builds the message form with fixed pixel geometry and fills it from Windows-1252 texts. Callers
 * reach it through the installed factory, set caption, title and message, then show it. Fonts are
 * fetched while the form is built, and the title's font is chosen again for each title.
 */
#include "platform/linux/ui/UserMsgDialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

#include "framework/Form.h"
#include "platform/linux/ui/DialogFont.h"
#include "platform/linux/ui/FontRegistration.h"
#include "platform/linux/ui/Win1252.h"
#include "platform/linux/ui/ZarnPictures.h"

namespace zarn {

QFont ScreenFont(int pixelHeight) {
  // Must run before the family is asked for by name; the style hint only guides the choice of a
  // substitute.
  RegisterPendingFonts();
  QFont font("ZARN");
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(pixelHeight);
  return font;
}

UserMsgDialog::UserMsgDialog(QWidget* owner)
    : OnScreenForm(owner),
      imgZarn_(new QLabel(this)),
      lblTitle_(new QLabel(this)),
      btnClose_(new QPushButton(this)),
      mmUsrMsg_(new QPlainTextEdit(this)) {
  setObjectName("ZARNUserMsg");
  // CustomizeWindowHint drops the default decorations, so just the ones named here are requested.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(285, 213);
  setFont(DialogFont(13));
  setWindowIcon(ZarnIcon());

  imgZarn_->setObjectName("imgZarn");
  imgZarn_->setGeometry(4, 4, 75, 75);
  imgZarn_->setPixmap(QPixmap::fromImage(ZarnLogo()));

  lblTitle_->setObjectName("lblTitle");
  lblTitle_->setGeometry(88, 16, 185, 25);
  lblTitle_->setFont(DialogFont(17));
  lblTitle_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblTitle_->setWordWrap(true);

  btnClose_->setObjectName("btnClose");
  btnClose_->setGeometry(118, 50, 115, 31);
  btnClose_->setText("&Close");
  btnClose_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::close);

  mmUsrMsg_->setObjectName("mmUsrMsg");
  mmUsrMsg_->setGeometry(0, 88, 283, 125);
  mmUsrMsg_->setFont(ScreenFont(13));
  mmUsrMsg_->setReadOnly(true);
  // Read-only still lets the user select and copy with the keyboard.
  mmUsrMsg_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  mmUsrMsg_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  mmUsrMsg_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  mmUsrMsg_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  mmUsrMsg_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  setTabOrder(btnClose_, mmUsrMsg_);
  btnClose_->setFocus();
}

void UserMsgDialog::SetCaption(const std::string& caption) { setWindowTitle(FromWindows1252(caption)); }

// A substitute font may still be wider than the one the label was laid out for: a title that
// would wrap into two clipped half lines is set a little smaller, down to the form's size.
void UserMsgDialog::SetTitle(const std::string& title) {
  const QString text = FromWindows1252(title);
  QFont font = DialogFont(17);
  // Starts from 17 pixels for each title, so a short one after a long one is large again. At 13 it
  // stops even if the text is still too wide, and the label wraps it.
  while (font.pixelSize() > 13 && QFontMetrics(font).horizontalAdvance(text) > lblTitle_->width())
    font.setPixelSize(font.pixelSize() - 1);
  lblTitle_->setFont(font);
  lblTitle_->setText(text);
}

void UserMsgDialog::SetMessageText(const std::string& text) { mmUsrMsg_->setPlainText(MemoText(text)); }

// QDialog would close the form on Escape, so the key is used up here; other keys go on to it.
void UserMsgDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

QString MemoText(const std::string& text) {
  QString result = FromWindows1252(text);
  // Pairs go first, or each would become two breaks: "a\r\nb\rc" gives three lines, not four.
  result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return result;
}

void InstallQtUserMsgFactory() {
  InstallUserMsgFactory([](Form& owner) -> std::unique_ptr<TZARNUserMsg> {
    // An owner that is not a widget gives a null pointer here, and the dialog then has no parent.
    return std::make_unique<UserMsgDialog>(dynamic_cast<QWidget*>(&owner));
  });
}

}  // namespace zarn
