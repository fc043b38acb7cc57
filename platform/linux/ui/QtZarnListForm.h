// The list form on Qt: a sizeable tool window with a button bar, a black strip and a
// black, read-only listing that follows the window's size; never narrower than 370 pixels.
#pragma once

#include "dialogs/ZarnListForm.h"
#include "platform/linux/ui/OnScreenDialog.h"

class QPushButton;
class QTextEdit;

namespace zarn {

class BevelPanel;

class QtZarnListForm final : public OnScreenForm<TZarnListForm> {
 public:
  explicit QtZarnListForm(QWidget* owner = nullptr);

  void SetCaption(const std::string& caption) override;
  void SetHeading(const std::string& heading) override;
  void SetListing(const std::string& text) override;
  void SetListingText(const QString& text);
  void SetFixedPitch(bool fixed) override;
  int ShowModal() override { return exec(); }

  // Escape and the close box answer as "Close Window" does.
  void reject() override;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void PlaceControls();
  void KeepMinimumWidth();

  BevelPanel* BtnPanel_;
  QPushButton* CloseBtn_;
  BevelPanel* UprPanel_;
  QTextEdit* Listing_;
};

}  // namespace zarn
