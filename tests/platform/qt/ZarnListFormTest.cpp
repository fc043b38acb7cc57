/*
 * Tests a resizable tool window that shows a text listing under a heading strip and a panel with a
 * close button. Heading and listing take Windows-1252 text and can switch together to the
 * fixed-pitch screen font and back. The geometry tests cover the layout before the window is
 * shown, its outer frame once it is shown, and the stretching of its parts. The modal tests queue
 * their key presses and clicks on timers, since ShowModal blocks until the form closes.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "dialogs/ModalResult.h"
#include "platform/linux/ui/BevelPanel.h"
#include "platform/linux/ui/QtZarnListForm.h"
#include "tests/platform/qt/NamedChild.h"

using namespace zarn;

namespace {

class ZarnListFormTest : public testing::Test {
 protected:
  QTextEdit& Listing() { return Child<QTextEdit>(form, "Listing"); }
  BevelPanel& Strip() { return Child<BevelPanel>(form, "UprPanel"); }

  QtZarnListForm form;
};

TEST_F(ZarnListFormTest, Layout) {
  EXPECT_EQ(form.windowTitle(), "ZARN");
  // The flags hold the window type and the hints together; the mask leaves just the type to
  // compare.
  EXPECT_EQ(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_FALSE(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(form.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(form.size(), QSize(657, 546));
  // QWIDGETSIZE_MAX is Qt's value for no upper limit, so the user can enlarge the form.
  EXPECT_EQ(form.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  EXPECT_EQ(form.minimumWidth(), 370);  // no frame yet: the whole limit is the client's
  EXPECT_EQ(form.pos(), QPoint(1016, 450));

  EXPECT_EQ(Child<BevelPanel>(form, "BtnPanel").geometry(), QRect(0, 0, 657, 41));
  QPushButton& close = Child<QPushButton>(form, "CloseBtn");
  EXPECT_EQ(close.parentWidget()->objectName(), "BtnPanel");
  EXPECT_EQ(close.geometry(), QRect(81, 8, 100, 25));
  EXPECT_EQ(close.text(), "Close Window");
  EXPECT_EQ(Strip().geometry(), QRect(0, 41, 656, 25));
  EXPECT_EQ(Strip().Caption(), "");
  // The listing begins at 64 although the strip ends at 41 + 25 = 66, so they overlap by two
  // pixels. It reaches the bottom edge: 64 + 482 = 546.
  EXPECT_EQ(Listing().geometry(), QRect(0, 64, 657, 482));
}

TEST_F(ZarnListFormTest, TheListingIsReadOnlyBlackAndReadable) {
  QTextEdit& listing = Listing();
  EXPECT_EQ(listing.toPlainText(), "Listing");
  EXPECT_TRUE(listing.isReadOnly());
  EXPECT_EQ(listing.lineWrapMode(), QTextEdit::NoWrap);
  EXPECT_EQ(listing.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(listing.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(listing.focusPolicy(), Qt::ClickFocus);
  EXPECT_EQ(listing.font().pixelSize(), 11);
  // Qt paints with the Inactive group when the window is not the active one, so the colours are
  // checked in both.
  for (const auto group : {QPalette::Active, QPalette::Inactive}) {
    EXPECT_EQ(listing.palette().color(group, QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(listing.palette().color(group, QPalette::Text), QColor(0xA3, 0xA3, 0xA3));
    // The selection stays visible when the listing has no focus.
    EXPECT_EQ(listing.palette().color(group, QPalette::Highlight), QColor(0xB0, 0x50, 0x00));
  }
  EXPECT_EQ(Strip().palette().color(QPalette::Window), QColor(Qt::black));
  EXPECT_EQ(Strip().palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x55));

  form.SetHeading("Train \xA9");
  // All three kinds of line end appear here, and each must give one line break.
  form.SetListing("one\r\ntwo\rthree\nfour");
  EXPECT_EQ(Strip().Caption(), QString::fromUtf8("Train ©"));
  EXPECT_EQ(listing.toPlainText(), "one\ntwo\nthree\nfour");
}

// A table lines up: the heading and the listing in the screen font, whose characters all
// advance alike, so that the guide's register keeps its columns; the form's font again after.
TEST_F(ZarnListFormTest, ATableIsListedInTheFixedPitchScreenFont) {
  form.SetHeading("Train From      To        Booked");
  form.SetListing("U11   Westby    Eastholm  06:02\r\nD21   Eastholm  Westby    06:40");
  form.SetFixedPitch(true);
  // The casts give both elements one type, which the braced list needs.
  for (QWidget* part : {static_cast<QWidget*>(&Listing()), static_cast<QWidget*>(&Strip())}) {
    EXPECT_EQ(QFontInfo(part->font()).family(), "ZARN") << part->objectName().toStdString();
    const QFontMetrics metrics(part->font());
    // Both strings have 16 characters, so the next column starts at the same place in the heading
    // and in a row.
    EXPECT_EQ(metrics.horizontalAdvance("Train From      "), metrics.horizontalAdvance("U11   Westby    "));
    // The narrowest and widest letters would differ in a proportional font.
    EXPECT_EQ(metrics.horizontalAdvance("iiii"), metrics.horizontalAdvance("WWWW"));
  }
  EXPECT_EQ(Listing().font().pixelSize(), 13);
  EXPECT_EQ(Listing().toPlainText(), "U11   Westby    Eastholm  06:02\nD21   Eastholm  Westby    06:40");
  // The change of font must leave the text colour alone.
  EXPECT_EQ(Listing().palette().color(QPalette::Text), QColor(0xA3, 0xA3, 0xA3));
  form.SetFixedPitch(false);
  EXPECT_EQ(Listing().font().pixelSize(), 11);
  EXPECT_NE(QFontInfo(Listing().font()).family(), "ZARN");
  // The strip has to go back along with the listing, or the two would be left in different fonts.
  EXPECT_EQ(Strip().font(), Listing().font());
}

// Its outer frame, for standing it over the game: placed and measured as a whole.
TEST_F(ZarnListFormTest, ItsFrameIsPlacedAndMeasuredForCentring) {
  // A negative position is legitimate: the form may stand partly off the screen or on one further
  // left.
  form.SetLeft(-120);
  form.SetTop(345);
  form.show();
  // The frame is known once the window system has shown the form, so it is measured after this
  // wait.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.frameGeometry().topLeft(), QPoint(form.Left(), form.Top()));
  EXPECT_EQ(QSize(form.Width(), form.Height()), form.frameGeometry().size());
  EXPECT_GE(form.Width(), 657);
}

TEST_F(ZarnListFormTest, ResizingStretchesTheStripAndTheListing) {
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  // 100 wider and 100 lower than at the start: the strip grows from 656 to 756, the listing
  // shrinks from 482 to 382 in height, and the button stays where it was.
  form.resize(757, 446);
  EXPECT_EQ(Child<BevelPanel>(form, "BtnPanel").geometry(), QRect(0, 0, 757, 41));
  EXPECT_EQ(Child<QPushButton>(form, "CloseBtn").geometry(), QRect(81, 8, 100, 25));
  EXPECT_EQ(Strip().geometry(), QRect(0, 41, 756, 25));
  EXPECT_EQ(Listing().geometry(), QRect(0, 64, 757, 382));
  form.resize(100, 446);
  // The limit of 370 holds for the whole frame, so once there is a frame the client area's share
  // of it is smaller.
  EXPECT_EQ(form.frameGeometry().width(), 370);
}

TEST_F(ZarnListFormTest, CloseWindowEscapeAndTheCloseBoxAnswerCancel) {
  const std::function<void()> ways[] = {
      [&] { QTest::mouseClick(&Child<QPushButton>(form, "CloseBtn"), Qt::LeftButton); },
      [&] { QTest::keyClick(form.focusWidget(), Qt::Key_Escape); },
      [&] { form.close(); },
  };
  for (const auto& way : ways) {
    // The same form is shown for each way in turn, so closing it must leave it ready for another
    // show.
    QTimer::singleShot(0, &form, way);
    EXPECT_EQ(form.ShowModal(), mrCancel);
  }
}

// The form has no default button: Enter in the listing does nothing, while a button that
// has the focus still answers to it.
TEST_F(ZarnListFormTest, EnterInTheListingKeepsTheFormOpen) {
  // Return and the keypad's Enter are different keys in Qt, so both are tried.
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    bool open = false;
    QTimer::singleShot(0, &form, [&] {
      // A scrolling widget takes its mouse events in the viewport. The click gives the listing the
      // focus, which its ClickFocus policy allows.
      QTest::mouseClick(Listing().viewport(), Qt::LeftButton);
      EXPECT_EQ(form.focusWidget(), &Listing());
      QTest::keyClick(&Listing(), key);
      // Noted before Escape ends the show. ShowModal answers mrCancel whether Enter or Escape
      // closed the form, so this flag is what tells them apart.
      open = form.isVisible();
      if (open) QTest::keyClick(&Listing(), Qt::Key_Escape);
    });
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_TRUE(open) << QKeySequence(key).toString().toStdString();
  }
  QTimer::singleShot(0, &form, [&] { QTest::keyClick(&Child<QPushButton>(form, "CloseBtn"), Qt::Key_Return); });
  // The result -1 differs from mrCancel. With the form as its context, the timer is dropped if the
  // form is destroyed sooner.
  QTimer::singleShot(5000, &form, [&] { form.done(-1); });  // a form left open fails, not hangs
  EXPECT_EQ(form.ShowModal(), mrCancel);
}

}  // namespace
