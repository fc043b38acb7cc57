#include "platform/qt/QtBerthInput.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "dialogs/ModalResult.h"
#include "platform/qt/DialogFont.h"
#include "platform/qt/Win1252.h"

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

// Keys that edit the field: they close an open list and go to the field instead.
bool IsTyping(const QKeyEvent& event) {
  if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
  const QString text = event.text();
  return !text.isEmpty() && text.front().isPrint() &&
         !(event.modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

}  // namespace

QtBerthInput::QtBerthInput(QWidget* owner)
    : OnScreenDialog(owner),
      cbBerth_(new QComboBox(this)),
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
  // With Ctrl or Alt held these keys change nothing (the field would delete whole words).
  if ((shift.Ctrl || shift.Alt) && VirtualKey(event->key()) != 0) return true;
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
  // The combo box's current item follows the field: otherwise it would "choose" the item
  // matching the field itself when the field loses the focus.
  const int current = cbBerth_->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (!text.isEmpty() && current != cbBerth_->currentIndex()) cbBerth_->setCurrentIndex(current);
  if (combo_.SelLength > 0) edit_->setSelection(combo_.SelStart, combo_.SelLength);
  else edit_->setCursorPosition(combo_.SelStart);
  if (!combo_.DroppedDown && cbBerth_->view()->isVisible()) cbBerth_->hidePopup();
}
