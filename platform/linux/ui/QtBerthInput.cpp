#include "platform/linux/ui/QtBerthInput.h"

#include <optional>

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "dialogs/ModalResult.h"
#include "platform/linux/ui/DialogFont.h"
#include "platform/linux/ui/Win1252.h"

namespace zarn {

namespace {

constexpr int kMaxLength = 3;

int VirtualKey(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Backspace: return kVkBack;
    case Qt::Key_Delete: return kVkDelete;
    default: return 0;
  }
}

ShiftState ShiftOf(Qt::KeyboardModifiers modifiers) {
  return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::AltModifier),
          modifiers.testFlag(Qt::ControlModifier)};
}

// The characters the key-press handler looks at; 0 for every other key.
char ControlCharacter(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return kCharEnter;
    case Qt::Key_Escape: return kCharEscape;
    default: return 0;
  }
}

bool IsCharacter(const QKeyEvent& event) {
  const QString text = event.text();
  return !text.isEmpty() && text.front().isPrint();
}

// Keys that edit the field: they close an open list and go to the field instead.
bool IsTyping(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
  return IsCharacter(event) && !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// The field as the user left it: its text, selection and caret.
struct FieldState {
  QString text;
  int start, length, cursor;
};

// The berth input's combo box. Its open list takes the focus from the field, which drops
// the field's selection (the completed tail, which the next key replaces): the field is
// given back as it was when the list closes, unless a choice from the list changed it.
class BerthComboBox final : public QComboBox {
 public:
  using QComboBox::QComboBox;

  void showPopup() override {
    const QLineEdit& edit = *lineEdit();
    kept_ = FieldState{edit.text(), edit.selectionStart(), static_cast<int>(edit.selectedText().size()),
                       edit.cursorPosition()};
    QComboBox::showPopup();
  }

  void hidePopup() override {
    QComboBox::hidePopup();
    if (!kept_) return;
    QLineEdit& edit = *lineEdit();
    if (edit.text() == kept_->text) {
      // The caret goes back to its end of the selection, so Shift and the arrows go on from it.
      if (kept_->length == 0) edit.setCursorPosition(kept_->cursor);
      else if (kept_->cursor == kept_->start) edit.setSelection(kept_->start + kept_->length, -kept_->length);
      else edit.setSelection(kept_->start, kept_->length);
    }
    kept_.reset();
  }

 private:
  std::optional<FieldState> kept_;
};

}  // namespace

QtBerthInput::QtBerthInput(QWidget* owner)
    : OnScreenForm(owner),
      lblPrompt_(new QLabel(this)),
      cbBerth_(new BerthComboBox(this)),
      btnOK_(new QPushButton(this)),
      btnESC_(new QPushButton(this)),
      completion_(combo_, [this] {
        if (isVisible()) repaint();
      }) {
  setObjectName("BerthInput");
  setWindowTitle("Input ");
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(293, 38);
  setFont(DialogFont(11));
  move(1203, 416);

  lblPrompt_->setObjectName("lblPrompt");
  lblPrompt_->setGeometry(8, 6, 277, kBerthPromptHeight - 2);
  lblPrompt_->setWordWrap(true);
  lblPrompt_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  lblPrompt_->hide();

  cbBerth_->setObjectName("cbBerth");
  cbBerth_->setGeometry(8, 8, 81, 21);
  cbBerth_->setEditable(true);
  // The completion is the dialog's own; Enter never adds the text to the list.
  cbBerth_->setCompleter(nullptr);
  cbBerth_->setInsertPolicy(QComboBox::NoInsert);
  edit_ = cbBerth_->lineEdit();
  edit_->setMaxLength(kMaxLength);
  // Keys reach the combo box, which hands them to its field without filters.
  cbBerth_->installEventFilter(this);
  cbBerth_->view()->installEventFilter(this);
  connect(edit_, &QLineEdit::textEdited, this, [this] { OnCombo([this] { completion_.cbBerthChange(); }); });
  connect(cbBerth_, &QComboBox::activated, this, &QtBerthInput::ItemChosen);

  btnOK_->setObjectName("btnOK");
  btnOK_->setGeometry(112, 8, 75, 25);
  btnOK_->setText("OK");
  btnOK_->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  btnOK_->setDefault(true);
  connect(btnOK_, &QPushButton::clicked, this, [this] { done(mrOk); });

  btnESC_->setObjectName("btnESC");
  btnESC_->setGeometry(208, 8, 75, 25);
  btnESC_->setText("Cancel");
  btnESC_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  connect(btnESC_, &QPushButton::clicked, this, [this] { done(mrCancel); });

  setTabOrder(cbBerth_, btnOK_);
  setTabOrder(btnOK_, btnESC_);
}

// Hiding the dialog moves the focus, and the combo box answers that with signals that
// must not reach a half-destroyed dialog.
QtBerthInput::~QtBerthInput() {
  edit_->disconnect(this);
  cbBerth_->disconnect(this);
}

void QtBerthInput::reject() { done(mrCancel); }

void QtBerthInput::SetCaption(const std::string& caption) { setWindowTitle(FromWindows1252(caption)); }

// The controls keep their designed places below the prompt.
void QtBerthInput::SetPrompt(const std::string& prompt) {
  const int shift = prompt.empty() ? 0 : kBerthPromptHeight;
  lblPrompt_->setText(FromWindows1252(prompt));
  lblPrompt_->setVisible(!prompt.empty());
  setFixedSize(293, 38 + shift);
  cbBerth_->move(8, 8 + shift);
  btnOK_->move(112, 8 + shift);
  btnESC_->move(208, 8 + shift);
}

void QtBerthInput::SetItems(const std::vector<std::string>& items) {
  combo_.Items = SortedBerthItems(items);
  const QString text = edit_->text();
  cbBerth_->clear();
  for (const std::string& item : combo_.Items) cbBerth_->addItem(FromWindows1252(item));
  // Filling the list must not put its first item into the field.
  cbBerth_->setCurrentIndex(-1);
  edit_->setText(text);
}

std::string QtBerthInput::Text() const { return ToWindows1252(edit_->text()); }

void QtBerthInput::SetText(const std::string& text) { edit_->setText(FromWindows1252(text)); }

void QtBerthInput::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Once per showing, not at every return from another window: the user's text stays.
  cbBerth_->setFocus(Qt::OtherFocusReason);
  OnCombo([this] { completion_.FormActivate(); });
}

bool QtBerthInput::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == cbBerth_) return EditKey(key);
    if (watched == cbBerth_->view()) return ListKey(key);
  }
  return QDialog::eventFilter(watched, event);
}

// Returns true when the key is used up here and must not reach the field.
bool QtBerthInput::EditKey(QKeyEvent* event) {
  const ShiftState shift = ShiftOf(event->modifiers());
  OnCombo([&] { completion_.cbBerthKeyDown(VirtualKey(event->key()), shift); });
  // With Ctrl or Alt held these keys change nothing (the field would delete whole words),
  // and neither does a character (the field would type it with Alt).
  if ((shift.Ctrl || shift.Alt) && (VirtualKey(event->key()) != 0 || IsCharacter(*event))) return true;
  char character = ControlCharacter(event->key());
  if (character == 0) return false;
  completion_.cbBerthKeyPress(character);
  if (character != 0) return false;
  // The dialog's default and cancel buttons answer to Enter and Escape.
  keyPressEvent(event);
  return true;
}

// Typing while the list is open closes it and edits the field, as it does with the list closed.
bool QtBerthInput::ListKey(QKeyEvent* event) {
  if (!IsTyping(*event)) return false;
  cbBerth_->hidePopup();
  QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                 static_cast<quint16>(event->count()));
  QCoreApplication::sendEvent(cbBerth_, &copy);
  return true;
}

// A choice from the list puts the item into the field wholly selected, then runs the change.
void QtBerthInput::ItemChosen(int index) {
  edit_->setText(cbBerth_->itemText(index));
  edit_->selectAll();
  OnCombo([this] { completion_.cbBerthChange(); });
}

// The field is written only when the handler changed something: rewriting an unchanged
// selection would turn its direction and spoil selecting with Shift and the arrows.
void QtBerthInput::OnCombo(const std::function<void()>& handler) {
  ReadCombo();
  const BerthCombo before = combo_;
  handler();
  if (combo_.Text != before.Text || combo_.SelStart != before.SelStart || combo_.SelLength != before.SelLength ||
      combo_.DroppedDown != before.DroppedDown)
    WriteCombo();
  FollowField();
}

// The combo box's current item follows the field, also when the user's edit alone made
// the field another item's text: a stale current item would be "chosen" when the list opens
// (the field's focus moves to the list, and the combo box then picks the item matching the
// field), which closes the list at once and selects the whole field.
void QtBerthInput::FollowField() {
  const QString text = edit_->text();
  if (text.isEmpty()) return;
  const int current = cbBerth_->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  // The item's text is the field's, so the field and its selection stay as they are.
  if (current != -1 && current != cbBerth_->currentIndex()) cbBerth_->setCurrentIndex(current);
}

void QtBerthInput::ReadCombo() {
  combo_.Text = ToWindows1252(edit_->text());
  if (edit_->hasSelectedText()) {
    combo_.SelStart = edit_->selectionStart();
    combo_.SelLength = static_cast<int>(edit_->selectedText().size());
  } else {
    combo_.SelStart = edit_->cursorPosition();
    combo_.SelLength = 0;
  }
  combo_.DroppedDown = cbBerth_->view()->isVisible();
}

void QtBerthInput::WriteCombo() {
  const QString text = FromWindows1252(combo_.Text);
  if (edit_->text() != text) edit_->setText(text);
  if (combo_.SelLength > 0) edit_->setSelection(combo_.SelStart, combo_.SelLength);
  else edit_->setCursorPosition(combo_.SelStart);
  if (!combo_.DroppedDown && cbBerth_->view()->isVisible()) cbBerth_->hidePopup();
}

}  // namespace zarn
