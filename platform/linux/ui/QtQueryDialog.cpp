/*
 * Asks a question and ends the modal loop with a result that depends on the button pressed. A
 * caller sets the texts, which arrive as Windows-1252 and are converted for Qt, then runs the
 * dialog and reads the result. Every change of size leads to PlaceControls, which works out all
 * the control positions afresh from the client size.
 */
#include "platform/linux/ui/QtQueryDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "dialogs/ModalResult.h"
#include "dialogs/QueryLayout.h"
#include "platform/linux/ui/DialogFont.h"
#include "platform/linux/ui/Win1252.h"
#include "platform/linux/ui/ZarnPictures.h"

namespace zarn {

namespace {

// Works from the placement and the client size, never from where the control is now, so repeated
// calls do not make it drift.
void Place(QWidget& control, const QueryPlacement& placement, const QSize& client) {
  const ControlRect r = QueryControlRect(placement, client.width(), client.height());
  control.setGeometry(r.Left, r.Top, r.Width, r.Height);
}

}  // namespace

QtQueryDialog::QtQueryDialog(QWidget* owner)
    : OnScreenForm(owner),
      lblPrompt_(new QLabel(this)),
      btnLeft_(new QPushButton(this)),
      btnRight_(new QPushButton(this)),
      btnCancel_(new QPushButton(this)) {
  setObjectName("QueryDialog");
  setWindowTitle("ZARN Query");
  // CustomizeWindowHint switches off the default title bar buttons; only the hints listed here are
  // asked for, so there is no minimize or maximize.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(ZarnIcon());
  setFont(DialogFont(11));
  move(1101, 409);

  lblPrompt_->setObjectName("lblPrompt");
  lblPrompt_->setFont(DialogFont(13));
  // By default a label guesses the format, and a prompt that looks like markup would lose its
  // tags.
  lblPrompt_->setTextFormat(Qt::PlainText);
  lblPrompt_->setAlignment(Qt::AlignCenter);
  lblPrompt_->setWordWrap(true);
  lblPrompt_->setText("lblPrompt");

  // No default button: Enter presses the button that has the focus.
  btnLeft_->setObjectName("btnLeft");
  // The result belongs to the button's place, not its caption: the left one answers mrOk whatever
  // text it is given.
  connect(btnLeft_, &QPushButton::clicked, this, [this] { done(mrOk); });
  btnRight_->setObjectName("btnRight");
  connect(btnRight_, &QPushButton::clicked, this, [this] { done(mrYes); });
  btnCancel_->setObjectName("btnCancel");
  btnCancel_->setText("Cancel");
  btnCancel_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(mrCancel); });

  setTabOrder(btnLeft_, btnRight_);
  setTabOrder(btnRight_, btnCancel_);
  SetClientSize(kQueryClientWidth, kQueryClientHeight);
}

void QtQueryDialog::SetCaption(const std::string& caption) { setWindowTitle(FromWindows1252(caption)); }
void QtQueryDialog::SetPrompt(const std::string& prompt) { lblPrompt_->setText(FromWindows1252(prompt)); }
void QtQueryDialog::SetLeftCaption(const std::string& caption) { btnLeft_->setText(FromWindows1252(caption)); }
void QtQueryDialog::SetRightCaption(const std::string& caption) { btnRight_->setText(FromWindows1252(caption)); }

// QDialog's own version would end with QDialog::Rejected instead of the result the Cancel button
// gives.
void QtQueryDialog::reject() { done(mrCancel); }

void QtQueryDialog::SetClientSize(int width, int height) {
  // Sets the minimum and maximum alike, which stops the user from resizing but lets a later call
  // choose another size.
  setFixedSize(width, height);
  PlaceControls();
}

void QtQueryDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceControls();
}

// A hidden dialog hears of its new size only when shown, so a resize places them at once too.
void QtQueryDialog::PlaceControls() {
  Place(*lblPrompt_, kQueryPrompt, size());
  Place(*btnLeft_, kQueryLeft, size());
  Place(*btnRight_, kQueryRight, size());
  Place(*btnCancel_, kQueryCancel, size());
}

void QtQueryDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Done at each showing, so a dialog used again does not open with the focus on the button
  // pressed last, which Enter would then press.
  btnLeft_->setFocus(Qt::TabFocusReason);
}

}  // namespace zarn
