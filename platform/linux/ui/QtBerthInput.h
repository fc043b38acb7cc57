// The berth input dialog on Qt: an editable combo box whose every key and edit runs the
// completion, then shows exactly the state the completion left; OK and Cancel buttons.
#pragma once

#include <functional>

#include "dialogs/BerthCompletion.h"
#include "dialogs/UserInput.h"
#include "platform/linux/ui/OnScreenDialog.h"

class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarn {

class QtBerthInput final : public OnScreenForm<TBerthInput> {
 public:
  explicit QtBerthInput(QWidget* owner = nullptr);
  ~QtBerthInput() override;

  void SetCaption(const std::string& caption) override;
  void SetPrompt(const std::string& prompt) override;
  void SetItems(const std::vector<std::string>& items) override;
  std::vector<std::string> Items() const override { return combo_.Items; }
  std::string Text() const override;
  void SetText(const std::string& text) override;
  int ShowModal() override { return exec(); }

  // Escape and the close box answer as Cancel does.
  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool EditKey(QKeyEvent* event);
  bool ListKey(QKeyEvent* event);
  void ItemChosen(int index);
  void OnCombo(const std::function<void()>& handler);
  void ReadCombo();
  void WriteCombo();
  void FollowField();

  QLabel* lblPrompt_;
  QComboBox* cbBerth_;
  QLineEdit* edit_;
  QPushButton* btnOK_;
  QPushButton* btnESC_;
  BerthCombo combo_;
  BerthCompletion completion_;
};

}  // namespace zarn
