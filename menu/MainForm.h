// TMainForm: the launcher's main window as the program sees it: its creation and
// placement, its painting and its mouse presses.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/Form.h"

class TMainForm final : public FormEvents {
 public:
  using FontRegistrar = std::function<bool(const std::string& path)>;

  explicit TMainForm(Form& window) : FWindow(window) {}

  // Registers the cell font, makes the system object and sizes and places the window.
  // Returns whether the font file could be registered.
  bool FormCreate(const FontRegistrar& addFontResource);
  void ApplyCellFont(int size);
  void CentreWindow();
  void PlaceWindow();

  void FormPaint() override;
  void FormMouseDown(int button, int x, int y) override;

  Form& Window() const { return FWindow; }

 private:
  Form& FWindow;
};

extern std::unique_ptr<TMainForm> MainForm;

// The window caption: a blank, the title, a blank and the copyright notice, cut as it grows.
std::string MainFormCaption(const std::string& title);
