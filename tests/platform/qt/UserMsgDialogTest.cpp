/*
 * Tests a message window made of a picture, a title, a close button and a read-only memo in the
 * ZARN font. Texts go in as Windows-1252 with mixed line ends and are read back from the widgets
 * as Unicode. The window can be left by its button or its close box but not by Escape, and the
 * modal test queues those actions on a timer because ShowModal blocks. The last test makes the
 * window through its installable factory.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTimer>

#include "platform/linux/ui/MainWindow.h"
#include "platform/linux/ui/UserMsgDialog.h"
#include "tests/platform/qt/NamedChild.h"

using namespace zarn;

namespace {

class UserMsgDialogTest : public testing::Test {
 protected:
  QPlainTextEdit& Memo() { return Child<QPlainTextEdit>(dialog, "mmUsrMsg"); }

  UserMsgDialog dialog;
};

TEST_F(UserMsgDialogTest, Layout) {
  EXPECT_EQ(dialog.size(), QSize(285, 213));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(Child<QLabel>(dialog, "imgZarn").geometry(), QRect(4, 4, 75, 75));
  // The image has the size of its label, so it is shown without scaling or cropping.
  EXPECT_EQ(Child<QLabel>(dialog, "imgZarn").pixmap().size(), QSize(75, 75));
  EXPECT_EQ(Child<QLabel>(dialog, "lblTitle").geometry(), QRect(88, 16, 185, 25));
  EXPECT_EQ(Child<QPushButton>(dialog, "btnClose").geometry(), QRect(118, 50, 115, 31));
  // The memo reaches the bottom edge exactly: 88 + 125 = 213.
  EXPECT_EQ(Memo().geometry(), QRect(0, 88, 283, 125));
  EXPECT_EQ(Child<QPushButton>(dialog, "btnClose").text(), "&Close");
  EXPECT_FALSE(Child<QPushButton>(dialog, "btnClose").icon().isNull());
  EXPECT_EQ(dialog.windowIcon().availableSizes().value(0), QSize(32, 32));
}

TEST_F(UserMsgDialogTest, Fonts) {
  EXPECT_EQ(dialog.font().pixelSize(), 13);
  QLabel& title = Child<QLabel>(dialog, "lblTitle");
  EXPECT_EQ(title.font().pixelSize(), 17);
  // The title differs from the dialog's font in size, not in family.
  EXPECT_EQ(title.font().families(), dialog.font().families());
  EXPECT_TRUE(title.wordWrap());
  EXPECT_TRUE(title.alignment() & Qt::AlignVCenter);
  // QFontInfo names the font really found, not the one asked for, so a substitute fails here. The
  // test program's main registers the font file beforehand.
  EXPECT_EQ(QFontInfo(Memo().font()).family(), "ZARN");
  EXPECT_EQ(Memo().font().pixelSize(), 13);
}

TEST_F(UserMsgDialogTest, MemoIsReadOnlyWrapsAndScrollsVerticallyOnly) {
  QPlainTextEdit& memo = Memo();
  EXPECT_TRUE(memo.isReadOnly());
  EXPECT_EQ(memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  EXPECT_EQ(memo.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  // Sixty letters without a space are too wide for the memo and cannot wrap between words, which
  // forces a break inside the word.
  dialog.SetMessageText("Unable to find font file ZARN.TTF\r\nPlease ensure it is present in\r\n" +
                        std::string(60, 'x') + "\r\nTerminating....");
  dialog.show();
  // Line counts depend on the laid-out width, so the window has to be on screen before they are
  // read.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  EXPECT_EQ(memo.toPlainText(),
            "Unable to find font file ZARN.TTF\nPlease ensure it is present in\n" + QString(60, 'x') +
                "\nTerminating....");
  // Three CRLF pairs make four paragraphs; counting CR and LF separately would give more.
  EXPECT_EQ(memo.document()->blockCount(), 4);
  // Blocks count from 0, so block 2 is the row of x. More than one layout line shows that it
  // wrapped.
  EXPECT_GT(memo.document()->findBlockByNumber(2).layout()->lineCount(), 1);
  memo.setFocus();
  QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&memo, Qt::Key_Delete);
  EXPECT_EQ(memo.textCursor().selectedText().size(), memo.toPlainText().size());
}

TEST_F(UserMsgDialogTest, TextsAreWindows1252) {
  dialog.SetCaption("\xA9 ZARN 2026");
  dialog.SetTitle("ZARN: Windows menu");
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("© ZARN 2026"));
  EXPECT_EQ(Child<QLabel>(dialog, "lblTitle").text(), "ZARN: Windows menu");
  // CR alone, LF alone and the CRLF pair each become a single line feed.
  EXPECT_EQ(MemoText("a\rb\nc\r\nd"), "a\nb\nc\nd");
}

// The title is measured in its own font against the label's width. The lower bound of 13 pixels
// keeps the text from being made to fit by a tiny font.
TEST_F(UserMsgDialogTest, TheLaunchersTitleFitsOnOneLine) {
  dialog.SetTitle("ZARN: Windows menu");
  const QLabel& title = Child<QLabel>(dialog, "lblTitle");
  EXPECT_LE(QFontMetrics(title.font()).horizontalAdvance(title.text()), title.width());
  EXPECT_GE(title.font().pixelSize(), 13);
}

// A plain QDialog closes on Escape. The key is sent to the window and also to the memo, since a
// key that a child ignores travels up to its parent.
TEST_F(UserMsgDialogTest, EscapeDoesNotCloseIt) {
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QTest::keyClick(&Memo(), Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(UserMsgDialogTest, CloseButtonAndCloseBoxEndTheModalShow) {
  for (const bool viaButton : {true, false}) {
    // The timer fires inside the modal loop started below. The second round shows the same dialog
    // again, so closing must leave it reusable.
    QTimer::singleShot(0, &dialog, [&] {
      if (viaButton) QTest::mouseClick(&Child<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
      else dialog.close();
    });
    dialog.ShowModal();
    EXPECT_FALSE(dialog.isVisible()) << viaButton;
  }
}

TEST(UserMsgFactory, MakesADialogOwnedByTheMainWindow) {
  // Declared first so that it outlives the dialog, whose parent it is.
  MainWindow owner;
  InstallQtUserMsgFactory();
  const auto message = CreateUserMsg(owner);
  auto* dialog = dynamic_cast<UserMsgDialog*>(message.get());
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->parentWidget(), &owner);
  EXPECT_EQ(dialog->Width(), 285);
  // The installed factory is shared by the test program; null takes it out again for the tests
  // that follow.
  InstallUserMsgFactory(nullptr);
}

}  // namespace
