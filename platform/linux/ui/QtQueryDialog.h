// The query dialog on Qt: a centred, wrapped prompt, two upper buttons and Cancel below;
// a fixed size for the user, anchored controls for a caller that resizes it.
#pragma once

#include "dialogs/UserDlg.h"
#include "platform/linux/ui/OnScreenDialog.h"

class QLabel;
class QPushButton;

namespace zarn {

class QtQueryDialog final : public OnScreenForm<TQueryDialog> {
 public:
  explicit QtQueryDialog(QWidget* owner = nullptr);

  int ClientWidth() const override { return width(); }
  int ClientHeight() const override { return height(); }
  void SetClientSize(int width, int height) override;

  void SetCaption(const std::string& caption) override;
  void SetPrompt(const std::string& prompt) override;
  void SetLeftCaption(const std::string& caption) override;
  void SetRightCaption(const std::string& caption) override;
  int ShowModal() override { return exec(); }

  // Escape and the close box answer as Cancel does.
  void reject() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void PlaceControls();

  QLabel* lblPrompt_;
  QPushButton* btnLeft_;
  QPushButton* btnRight_;
  QPushButton* btnCancel_;
};

}  // namespace zarn
