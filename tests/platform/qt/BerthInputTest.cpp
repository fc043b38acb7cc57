// The berth input on a real combo box: keys typed with QTest into the combo box (which has
// the focus and hands them to its field), the field checked after each.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "dialogs/ModalResult.h"
#include "platform/linux/ui/QtBerthInput.h"
#include "tests/platform/qt/NamedChild.h"

using namespace zarn;

namespace {

// Each test gets a fresh dialog holding three berths, given out of order on purpose. The
// completions below rest on the sorted list A12, A15, B01: typing A must offer A12, although A15
// is handed in first.
class BerthInputTest : public testing::Test {
 protected:
  void SetUp() override { dialog.SetItems({"B01", "A15", "A12"}); }

  QComboBox& Combo() { return Child<QComboBox>(dialog, "cbBerth"); }
  QLineEdit& Edit() { return *Combo().lineEdit(); }

  // Returns void because the ASSERT macros need that. The wait matters: keys and clicks sent
  // before the window is exposed would test a dialog that is not yet up.
  void Show() {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }

  // The field as "text|selection start|selection length".
  std::string Field() {
    // QLineEdit gives -1 as the selection start when nothing is selected, so the cursor position
    // takes its place then. "A12|1|2" reads: A is typed, and the completed "12" is selected from
    // position 1; "A15|3|0" is a whole berth with the cursor at its end.
    QLineEdit& edit = Edit();
    const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
    return edit.text().toStdString() + "|" + std::to_string(start) + "|" +
           std::to_string(edit.selectedText().size());
  }

  QtBerthInput dialog;
};

TEST_F(BerthInputTest, Layout) {
  EXPECT_EQ(dialog.size(), QSize(293, 38));
  // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
  EXPECT_FALSE(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(dialog.windowTitle(), "Input ");
  EXPECT_EQ(dialog.font().pixelSize(), 11);
  EXPECT_EQ(QPoint(dialog.Left(), dialog.Top()), QPoint(1203, 416));
  EXPECT_EQ(Combo().geometry(), QRect(8, 8, 81, 21));
  EXPECT_TRUE(Combo().isEditable());
  EXPECT_EQ(Edit().maxLength(), 3);
  // An editable QComboBox brings a completer of its own; it must be gone, or it would complete the
  // field alongside the dialog's own completion.
  EXPECT_EQ(Combo().completer(), nullptr);

  QPushButton& ok = Child<QPushButton>(dialog, "btnOK");
  QPushButton& cancel = Child<QPushButton>(dialog, "btnESC");
  EXPECT_EQ(ok.geometry(), QRect(112, 8, 75, 25));
  EXPECT_EQ(cancel.geometry(), QRect(208, 8, 75, 25));
  EXPECT_EQ(ok.text(), "OK");
  EXPECT_EQ(cancel.text(), "Cancel");
  EXPECT_FALSE(ok.icon().isNull());
  EXPECT_FALSE(cancel.icon().isNull());
  EXPECT_TRUE(ok.isDefault());
  EXPECT_FALSE(cancel.isDefault());
  // The Tab order is the field, then OK, then Cancel.
  EXPECT_EQ(Combo().nextInFocusChain(), &ok);
  EXPECT_EQ(ok.nextInFocusChain(), &cancel);
}

// A question over the field: the dialog grows by the prompt's height, the controls move down
// with it, and an empty prompt gives the designed layout back.
TEST_F(BerthInputTest, APromptStandsOverTheControls) {
  QLabel& prompt = Child<QLabel>(dialog, "lblPrompt");
  EXPECT_TRUE(prompt.isHidden());
  dialog.SetPrompt("Which train is this? The 06:02 to Eastholm");
  EXPECT_FALSE(prompt.isHidden());
  EXPECT_EQ(prompt.text(), "Which train is this? The 06:02 to Eastholm");
  EXPECT_EQ(dialog.size(), QSize(293, 38 + kBerthPromptHeight));
  EXPECT_EQ(Combo().geometry(), QRect(8, 8 + kBerthPromptHeight, 81, 21));
  EXPECT_EQ(Child<QPushButton>(dialog, "btnESC").geometry(), QRect(208, 8 + kBerthPromptHeight, 75, 25));
  // QRect's bottom() is the last row inside the rectangle, so this lets the prompt end right above
  // the combo box but not run into it.
  EXPECT_LE(prompt.geometry().bottom(), Combo().geometry().top());
  EXPECT_LE(prompt.heightForWidth(prompt.width()), prompt.height());  // the whole question shows
  dialog.SetPrompt("");
  EXPECT_TRUE(prompt.isHidden());
  EXPECT_EQ(dialog.size(), QSize(293, 38));
  EXPECT_EQ(Combo().geometry(), QRect(8, 8, 81, 21));
}

TEST_F(BerthInputTest, TheListIsSortedAndFillingItLeavesTheField) {
  // Set while the dialog is hidden, so the text stays as given: Text() below still says "A", not
  // "A12". Refilling the list must not touch it, though QComboBox by itself makes the first item
  // added to an empty list current and copies it to the field.
  dialog.SetText("A");
  dialog.SetItems({"b01", "A15", "a12"});
  // The order ignores case and each item keeps its own spelling; a plain byte order would put
  // "A15" before "a12".
  EXPECT_EQ(dialog.Items(), (std::vector<std::string>{"a12", "A15", "b01"}));
  ASSERT_EQ(Combo().count(), 3);
  EXPECT_EQ(Combo().itemText(0), "a12");
  EXPECT_EQ(dialog.Text(), "A");
}

// One step of a typing sequence, with the field it must leave behind in the notation of Field().
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* field;  // after the key
};

// Each inner list is one run of typing from an empty field. A gives A12 with "12" selected, 1
// keeps A12 with only "2" selected, and 5 turns it into A15. A key that leads to no berth changes
// nothing, as X does after A. Backspace after the full A15 goes back to A12 with just A standing
// as typed, while from "A12|2|1" it steps back one character. Control or Alt with Backspace or
// Delete leaves the field alone.
TEST_F(BerthInputTest, EachKeyShowsWhatTheCompletionSays) {
  const std::vector<std::vector<Key>> sequences = {
      {{Qt::Key_A, {}, "A12|1|2"}, {Qt::Key_1, {}, "A12|2|1"}, {Qt::Key_5, {}, "A15|3|0"},
       {Qt::Key_7, {}, "A15|3|0"},  // the field holds three characters
       {Qt::Key_Backspace, {}, "A12|1|2"}, {Qt::Key_X, {}, "A12|1|2"}, {Qt::Key_1, {}, "A12|2|1"},
       {Qt::Key_X, {}, "A12|2|1"}, {Qt::Key_Backspace, {}, "A12|1|2"}, {Qt::Key_Backspace, {}, "|0|0"}},
      {{Qt::Key_Z, {}, "|0|0"}, {Qt::Key_B, Qt::ShiftModifier, "B01|1|2"}, {Qt::Key_0, {}, "B01|2|1"}},
      {{Qt::Key_B, {}, "B01|1|2"}, {Qt::Key_0, {}, "B01|2|1"}, {Qt::Key_1, {}, "B01|3|0"},
       {Qt::Key_Delete, Qt::ControlModifier, "B01|3|0"}, {Qt::Key_Backspace, Qt::AltModifier, "B01|3|0"},
       {Qt::Key_Backspace, Qt::ControlModifier, "B01|3|0"}, {Qt::Key_Left, {}, "B01|2|0"},
       {Qt::Key_Left, {}, "B01|1|0"}, {Qt::Key_Delete, {}, "|0|0"}},
      {{Qt::Key_A, {}, "A12|1|2"}, {Qt::Key_Delete, Qt::ShiftModifier, "|0|0"}},
  };
  Show();
  for (const auto& sequence : sequences) {
    // Only the field is emptied between runs; the dialog and its list are shared by all of them.
    Edit().clear();
    std::string typed;
    for (const Key& k : sequence) {
      QTest::keyClick(&Combo(), k.key, k.modifiers);
      // Builds up the keys so far, so that a failure names the whole path to the wrong field and
      // not just the last key.
      typed += QKeySequence(k.key | k.modifiers).toString().toStdString() + " ";
      EXPECT_EQ(Field(), k.field) << "after " << typed;
    }
  }
}

// After "a15" the cursor stands at 3 with nothing selected. Two steps left with Shift carry it to
// 1 and select "15", so the dialog's key handling must let these keys through to the field.
TEST_F(BerthInputTest, ShiftAndTheArrowsStillSelect) {
  Show();
  QTest::keyClicks(&Combo(), "a15");
  QTest::keyClick(&Combo(), Qt::Key_Left, Qt::ShiftModifier);
  QTest::keyClick(&Combo(), Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(Field(), "A15|1|2");
}

TEST_F(BerthInputTest, AChoiceFromTheListIsWhollySelectedAndClosesIt) {
  Show();
  // Leaves A12 in the field, so that the A15 expected later can only come from the click.
  QTest::keyClick(&Combo(), Qt::Key_A);
  Combo().showPopup();
  QAbstractItemView* list = Combo().view();
  ASSERT_TRUE(list->isVisible());
  // Row 1 of the sorted list, which is A15.
  const QModelIndex item = list->model()->index(1, 0);
  // visualRect() is in the viewport's coordinates, so the click has to go to the viewport and not
  // to the view.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(item).center());
  EXPECT_EQ(Field(), "A15|0|3");
  EXPECT_FALSE(list->isVisible());
  EXPECT_EQ(Combo().count(), 3);
}

TEST_F(BerthInputTest, TypingWithTheListOpenClosesItAndGoesToTheField) {
  Show();
  Combo().showPopup();
  ASSERT_TRUE(Combo().view()->isVisible());
  // Sent to the list and not to the combo box, since an open popup is what receives the keyboard.
  QTest::keyClick(Combo().view(), Qt::Key_B);
  EXPECT_FALSE(Combo().view()->isVisible());
  EXPECT_EQ(Field(), "B01|1|2");
}

TEST_F(BerthInputTest, APresetTextIsCompletedWhenTheDialogOpens) {
  // A preset does not end up like the same keys typed: "A1" opens as A12 with only A standing as
  // typed, where the keys A and 1 leave two characters. "CA1" opens as A12 wholly selected, and
  // "Z99" leaves the field empty.
  for (const auto& [preset, field] : {std::pair{"A1", "A12|1|2"}, {"CA1", "A12|0|3"}, {"Z99", "|0|0"}}) {
    dialog.SetText(preset);
    Show();
    EXPECT_EQ(Field(), field) << preset;
    EXPECT_EQ(dialog.focusWidget(), &Combo());
    // Hiding makes the next round a new opening, which is when the preset is completed.
    dialog.hide();
  }
}

TEST_F(BerthInputTest, EnterAndEscapeAnswerOkAndCancelAndLeaveTheList) {
  for (const auto& [key, result] : {std::pair{Qt::Key_Return, mrOk}, {Qt::Key_Enter, mrOk}, {Qt::Key_Escape, mrCancel}}) {
    // The dialog serves all three rounds, and B01 from the one before would still be in the field.
    dialog.SetText("");
    // ShowModal blocks until the dialog is answered, so the keys are queued first and are typed
    // once its event loop runs.
    QTimer::singleShot(0, &dialog, [&] {
      QTest::keyClicks(&Combo(), "b");
      QTest::keyClick(&Combo(), key);
    });
    EXPECT_EQ(dialog.ShowModal(), result) << key;
    // Holds after Escape too: cancelling does not restore the old text, so a caller has to go by
    // the result and not by the text.
    EXPECT_EQ(dialog.Text(), "B01");
    // An editable QComboBox can add what was typed to its list on Return; the count shows that
    // nothing was added.
    EXPECT_EQ(Combo().count(), 3);
  }
}

TEST_F(BerthInputTest, ButtonsAndCloseBoxAnswer) {
  for (const auto& [name, result] : {std::pair{"btnOK", mrOk}, {"btnESC", mrCancel}, {"", mrCancel}}) {
    // The click is queued because ShowModal blocks. The name is copied into a std::string for the
    // lambda, and the empty one stands for closing the window itself, which must answer like
    // Cancel.
    QTimer::singleShot(0, &dialog, [&, name = std::string(name)] {
      if (name.empty()) dialog.close();
      else QTest::mouseClick(&Child<QPushButton>(dialog, name.c_str()), Qt::LeftButton);
    });
    EXPECT_EQ(dialog.ShowModal(), result) << name;
  }
}

}  // namespace
