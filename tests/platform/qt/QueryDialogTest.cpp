/*
 * Exercises a small modal question dialog: its fixed layout, the texts its caller sets, its
 * resizing and the result of the various ways to leave it. Widgets are reached through their
 * object names, since the dialog is driven from outside like a user would. ShowModal blocks, so
 * the results test queues its action on a timer before the call and lets the dialog's own event
 * loop run it. The last test covers the shared form factories, which must be installed before
 * Create and removed afterwards.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/ModalResult.h"
#include "platform/linux/ui/QtQueryDialog.h"
#include "tests/platform/qt/NamedChild.h"

using namespace zarn;

namespace {

// Google Test builds a new fixture for each test, so captions or sizes set in one test do not
// reach the next.
class QueryDialogTest : public testing::Test {
 protected:
  QLabel& Prompt() { return Child<QLabel>(dialog, "lblPrompt"); }
  QPushButton& Button(const char* name) { return Child<QPushButton>(dialog, name); }

  QtQueryDialog dialog;
};

TEST_F(QueryDialogTest, Layout) {
  EXPECT_EQ(dialog.size(), QSize(179, 116));
  // Equal limits keep the user from resizing the dialog.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  // The mask is nonzero if either hint is set, so false means that both buttons are absent.
  EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(dialog.windowTitle(), "ZARN Query");
  // value(0) yields an invalid size when the icon has no images, so a missing icon fails the
  // comparison instead of reading past the list.
  EXPECT_EQ(dialog.windowIcon().availableSizes().value(0), QSize(32, 32));
  EXPECT_EQ(dialog.font().pixelSize(), 11);
  EXPECT_EQ(QPoint(dialog.Left(), dialog.Top()), QPoint(1101, 409));

  EXPECT_EQ(Prompt().geometry(), QRect(8, 8, 161, 33));
  EXPECT_EQ(Prompt().text(), "lblPrompt");
  EXPECT_EQ(Prompt().font().pixelSize(), 13);
  EXPECT_EQ(Prompt().alignment(), Qt::AlignCenter);
  EXPECT_TRUE(Prompt().wordWrap());
  EXPECT_EQ(Prompt().textFormat(), Qt::PlainText);

  EXPECT_EQ(Button("btnLeft").geometry(), QRect(8, 54, 75, 25));
  EXPECT_EQ(Button("btnRight").geometry(), QRect(96, 54, 75, 25));
  EXPECT_EQ(Button("btnCancel").geometry(), QRect(8, 86, 163, 25));
  EXPECT_EQ(Button("btnLeft").text(), "");
  EXPECT_EQ(Button("btnRight").text(), "");
  EXPECT_EQ(Button("btnCancel").text(), "Cancel");
  EXPECT_FALSE(Button("btnCancel").icon().isNull());
  // Without a default button, Enter acts on whichever button has the focus; the results test
  // relies on that.
  for (const char* name : {"btnLeft", "btnRight", "btnCancel"}) EXPECT_FALSE(Button(name).isDefault()) << name;
  EXPECT_EQ(Button("btnLeft").nextInFocusChain(), &Button("btnRight"));
  EXPECT_EQ(Button("btnRight").nextInFocusChain(), &Button("btnCancel"));
}

TEST_F(QueryDialogTest, CallerTextsAreShownAsGiven) {
  dialog.SetCaption("Save \xA9");
  dialog.SetPrompt("Overwrite <b>game</b>?");
  dialog.SetLeftCaption("&Yes");
  dialog.SetRightCaption("&No");
  EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Save ©"));
  EXPECT_EQ(Prompt().text(), "Overwrite <b>game</b>?");
  EXPECT_EQ(Button("btnLeft").text(), "&Yes");
  EXPECT_EQ(Button("btnRight").text(), "&No");
}

TEST_F(QueryDialogTest, ALongPromptWrapsWithinTheLabel) {
  const QString prompt = "Do you really want to abandon the shift now";
  dialog.SetPrompt(prompt.toStdString());
  const QFontMetrics metrics(Prompt().font());
  // The prompt must be wider than the label in the label's own font, or the height checks below
  // would say nothing about wrapping.
  ASSERT_GT(metrics.horizontalAdvance(prompt), 161);
  const int height = Prompt().heightForWidth(161);
  // At least two lines, less one pixel of rounding, and no more than the label's 33 pixels. A line
  // spacing of 15 would allow 29 to 33.
  EXPECT_GE(height, 2 * metrics.lineSpacing() - 1);
  EXPECT_LE(height, 33);
}

// The dialog grows from 179 by 116 to 259 by 146, that is by 80 and 30. The prompt widens from 161
// to 241, and Cancel widens from 163 to 243 while its top moves from 86 to 116.
TEST_F(QueryDialogTest, ResizedByItsCallerTheControlsKeepToTheirEdges) {
  dialog.SetClientSize(259, 146);
  EXPECT_EQ(dialog.size(), QSize(259, 146));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_EQ(Prompt().geometry(), QRect(8, 8, 241, 33));
  EXPECT_EQ(Button("btnLeft").geometry().left(), 8);
  // QRect::right() is the last pixel inside, left + width - 1, hence the extra 1 beside the margin
  // of 8.
  EXPECT_EQ(Button("btnRight").geometry().right(), 259 - 8 - 1);
  EXPECT_EQ(Button("btnCancel").geometry(), QRect(8, 116, 243, 25));
  EXPECT_EQ(Button("btnLeft").geometry().top(), Button("btnRight").geometry().top());
}

// One dialog is shown again for each way of leaving it, so a result or focus left by the previous
// show must not carry over.
TEST_F(QueryDialogTest, Results) {
  struct Way {
    const char* what;
    std::function<void()> act;
    int result;
  };
  const Way ways[] = {
      {"left button", [&] { QTest::mouseClick(&Button("btnLeft"), Qt::LeftButton); }, mrOk},
      {"right button", [&] { QTest::mouseClick(&Button("btnRight"), Qt::LeftButton); }, mrYes},
      {"Cancel", [&] { QTest::mouseClick(&Button("btnCancel"), Qt::LeftButton); }, mrCancel},
      {"Escape", [&] { QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape); }, mrCancel},
      {"close box", [&] { dialog.close(); }, mrCancel},
      {"Enter on the focused left button", [&] { QTest::keyClick(dialog.focusWidget(), Qt::Key_Return); }, mrOk},
  };
  for (const Way& way : ways) {
    // Stays null if the timer never ran, which then fails the focus check after the show.
    QWidget* focused = nullptr;
    // Queued before ShowModal, this runs once the modal loop is turning. The focus is noted before
    // the action, because a click may move it or close the dialog.
    QTimer::singleShot(0, &dialog, [&] {
      focused = dialog.focusWidget();
      way.act();
    });
    EXPECT_EQ(dialog.ShowModal(), way.result) << way.what;
    EXPECT_EQ(focused, &Button("btnLeft")) << way.what;
  }
}

}  // namespace

#include "platform/linux/ui/LazyForms.h"
#include "platform/linux/ui/MainWindow.h"
#include "platform/linux/ui/QtForms.h"
#include "platform/linux/ui/QtZarnListForm.h"

namespace {

TEST(QtFormFactories, MakeEachDialogAsAChildWindowOfItsOwner) {
  // Declared before the dialogs and so destroyed after them: they are gone before their parent
  // deletes the children it still has.
  MainWindow owner;
  InstallQtFormFactories();
  const auto query = QueryDialogFactory.Create(&owner);
  const auto berth = BerthInputFactory.Create(&owner);
  const auto list = ZarnListFormFactory.Create(nullptr);
  auto* lazyQuery = dynamic_cast<LazyQueryDialog*>(query.get());
  auto* lazyBerth = dynamic_cast<LazyBerthInput*>(berth.get());
  ASSERT_NE(lazyQuery, nullptr);
  ASSERT_NE(lazyBerth, nullptr);
  ASSERT_NE(dynamic_cast<QtZarnListForm*>(list.get()), nullptr);
  EXPECT_EQ(dynamic_cast<QWidget*>(list.get())->parentWidget(), nullptr);

  // The widgets come with the first call, as their caller left them.
  EXPECT_FALSE(lazyQuery->Made());
  EXPECT_FALSE(lazyBerth->Made());
  // The items come back sorted: B01, A12 is returned as A12, B01.
  berth->SetItems({"B01", "A12"});
  berth->SetText("B");
  EXPECT_EQ(berth->Items(), (std::vector<std::string>{"A12", "B01"}));
  EXPECT_EQ(berth->Text(), "B");
  EXPECT_EQ(lazyBerth->Dialog().parentWidget(), &owner);
  EXPECT_EQ(query->ClientWidth(), 179);
  EXPECT_EQ(lazyQuery->Dialog().parentWidget(), &owner);
  // A widget with a parent is normally embedded in it; this one has to remain a window of its own.
  EXPECT_TRUE(lazyQuery->Dialog().isWindow());
  // The factories are shared by the whole test program, so they are emptied again; Create then
  // answers null.
  RemoveQtFormFactories();
  EXPECT_EQ(QueryDialogFactory.Create(&owner), nullptr);
}

}  // namespace
