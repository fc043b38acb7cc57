// The query dialog on the Windows API: a centred, wrapped prompt, two upper buttons and
// Cancel below; a dialog frame the user cannot size, anchored controls for a caller that does.
#pragma once

#include <windows.h>

#include "dialogs/UserDlg.h"
#include "platform/win32/ui/Win32Dialog.h"

namespace zarn {

class Win32QueryDialog final : public Win32Form<TQueryDialog> {
 public:
  // The controls' ids; Cancel is IDCANCEL, which Escape presses.
  enum : int { kPromptId = 100, kLeftId = 101, kRightId = 102 };

  // owner: the window the dialog is kept above and disabled under while it shows; may be null.
  explicit Win32QueryDialog(HWND owner);

  int ClientWidth() const override { return ClientSize().cx; }
  int ClientHeight() const override { return ClientSize().cy; }
  void SetClientSize(int width, int height) override { ResizeClient(width, height); }

  void SetCaption(const std::string& caption) override { SetWindowTextA(Handle(), caption.c_str()); }
  void SetPrompt(const std::string& prompt) override;
  void SetLeftCaption(const std::string& caption) override { SetWindowTextA(btnLeft_, caption.c_str()); }
  void SetRightCaption(const std::string& caption) override { SetWindowTextA(btnRight_, caption.c_str()); }
  int ShowModal() override { return RunModal(btnLeft_); }

 private:
  int ResultOf(int id) const override;
  void PlaceControls(int width, int height) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawPrompt(const DRAWITEMSTRUCT& item);

  HWND lblPrompt_ = nullptr;
  HWND btnLeft_ = nullptr;
  HWND btnRight_ = nullptr;
  HWND btnCancel_ = nullptr;
};

}  // namespace zarn
