// TMainForm: the launcher's main window as the program sees it: its creation and
// placement, its painting, its mouse presses and its keys.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/Form.h"

namespace zarn {
class TSystem;
}

class TMainForm final : public zarn::FormEvents {
 public:
  using FontRegistrar = std::function<bool(const std::string& path)>;

  explicit TMainForm(zarn::Form& window);
  // Frees the system object it made; TheSystem no longer points at it.
  ~TMainForm() override;
  TMainForm(const TMainForm&) = delete;
  TMainForm& operator=(const TMainForm&) = delete;

  // Registers the cell font, makes the system object (TheSystem, owned by this form)
  // and sizes and places the window.
  // Returns whether the font file could be registered.
  bool FormCreate(const FontRegistrar& addFontResource);
  void ApplyCellFont(int size);
  void PlaceWindow();

  void FormPaint() override;
  void FormMouseDown(int button, int x, int y) override;
  void FormKeyDown(const zarn::KeyEvent& key) override;

  zarn::Form& Window() const { return FWindow; }

 private:
  void FollowKeyboardFocus();

  zarn::Form& FWindow;
  std::unique_ptr<zarn::TSystem> FSystem;
};

extern std::unique_ptr<TMainForm> MainForm;

// The window caption: a blank, the title, a blank and the copyright notice, cut as it grows.
std::string MainFormCaption(const std::string& title);
