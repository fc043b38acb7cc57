#include "platform/linux/ui/QtZarnListForm.h"

#include <algorithm>

#include <QEvent>
#include <QKeyEvent>
#include <QWindow>
#include <QPushButton>
#include <QTextEdit>

#include "dialogs/Anchors.h"
#include "dialogs/ModalResult.h"
#include "framework/Types.h"
#include "platform/linux/ui/BevelPanel.h"
#include "platform/linux/ui/DialogFont.h"
#include "platform/linux/ui/QtColour.h"
#include "platform/linux/ui/UserMsgDialog.h"
#include "platform/linux/ui/Win1252.h"

namespace zarn {

namespace {

// The client area the layout was made for; the frame adds what the desktop gives it.
constexpr int kDesignWidth = 657;
constexpr int kDesignHeight = 546;
constexpr int kMinOuterWidth = 370;
constexpr int kButtonBarHeight = 41;
// A table's text, as large as the message form's.
constexpr int kTableFontHeight = 13;
constexpr ControlRect kStrip{0, 41, 656, 25};
constexpr ControlRect kListing{0, 64, 657, 482};

// On the black strip and listing: the listing in the screen's normal grey, the strip's
// heading in the yellow of status messages, a selection in the screen's highlight.
void PaintListing(QTextEdit& listing) {
  QPalette colours = listing.palette();
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Base, ToQColor(clBlack));
    colours.setColor(group, QPalette::Text, ToQColor(clNormalText));
    colours.setColor(group, QPalette::Highlight, ToQColor(clHighlightBack));
    colours.setColor(group, QPalette::HighlightedText, ToQColor(clWhite));
  }
  listing.setPalette(colours);
}

}  // namespace

QtZarnListForm::QtZarnListForm(QWidget* owner)
    : OnScreenForm(owner),
      BtnPanel_(new BevelPanel(2, this)),
      CloseBtn_(new QPushButton(BtnPanel_)),
      UprPanel_(new BevelPanel(0, this)),
      Listing_(new QTextEdit(this)) {
  setObjectName("ZarnListForm");
  setWindowTitle("ZARN");
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(DialogFont(11));
  move(1016, 450);
  resize(kDesignWidth, kDesignHeight);
  KeepMinimumWidth();

  BtnPanel_->setObjectName("BtnPanel");
  CloseBtn_->setObjectName("CloseBtn");
  CloseBtn_->setGeometry(81, 8, 100, 25);
  CloseBtn_->setText("Close Window");
  connect(CloseBtn_, &QPushButton::clicked, this, [this] { done(mrCancel); });

  UprPanel_->setObjectName("UprPanel");
  UprPanel_->setFont(DialogFont(11));
  UprPanel_->SetColours(ToQColor(clBlack), ToQColor(clYellow));

  Listing_->setObjectName("Listing");
  PaintListing(*Listing_);
  Listing_->setReadOnly(true);
  Listing_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Listing_->setLineWrapMode(QTextEdit::NoWrap);
  Listing_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Listing_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Listing_->setFocusPolicy(Qt::ClickFocus);  // not reached with Tab
  Listing_->setPlainText("Listing");

  PlaceControls();
}

void QtZarnListForm::SetCaption(const std::string& caption) { setWindowTitle(FromWindows1252(caption)); }
void QtZarnListForm::SetHeading(const std::string& heading) { UprPanel_->SetCaption(FromWindows1252(heading)); }
void QtZarnListForm::SetListing(const std::string& text) { SetListingText(MemoText(text)); }
void QtZarnListForm::SetListingText(const QString& text) { Listing_->setPlainText(text); }

void QtZarnListForm::SetFixedPitch(bool fixed) {
  const QFont font = fixed ? ScreenFont(kTableFontHeight) : DialogFont(11);
  UprPanel_->setFont(font);
  Listing_->setFont(font);
}

void QtZarnListForm::reject() { done(mrCancel); }

// The form has no default button and the listing takes no Enter: Enter presses only a
// button that has the focus (which handles it itself), and does nothing elsewhere.
void QtZarnListForm::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void QtZarnListForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceControls();
}

void QtZarnListForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  CloseBtn_->setFocus(Qt::OtherFocusReason);
}

// The limit is on the outer width, so it follows the frame once the desktop has drawn one.
bool QtZarnListForm::event(QEvent* event) {
  const bool handled = OnScreenDialog::event(event);
  if (event->type() == QEvent::Move || event->type() == QEvent::Show || event->type() == QEvent::Resize)
    KeepMinimumWidth();
  return handled;
}

void QtZarnListForm::KeepMinimumWidth() {
  const QWindow* window = windowHandle();
  const QMargins margins = window ? window->frameMargins() : QMargins();
  const int frame = std::max(margins.left() + margins.right(), 0);
  if (minimumWidth() != kMinOuterWidth - frame) setMinimumWidth(kMinOuterWidth - frame);
}

// The button bar keeps its height across the top; the strip stretches in width and the
// listing both ways.
void QtZarnListForm::PlaceControls() {
  const QSize client = size();
  BtnPanel_->setGeometry(0, 0, client.width(), kButtonBarHeight);
  for (const auto& [control, designed, edges] :
       {std::tuple<QWidget*, ControlRect, Anchors>{UprPanel_, kStrip, akLeft | akTop | akRight},
        {Listing_, kListing, akLeft | akTop | akRight | akBottom}}) {
    const ControlRect r = AnchoredRect(designed, edges, kDesignWidth, kDesignHeight, client.width(), client.height());
    control->setGeometry(r.Left, r.Top, r.Width, r.Height);
  }
}

}  // namespace zarn
