// The berth input dialog on the Windows API: a drop-down combo box whose every key, edit and
// list choice runs the completion, then shows exactly the state the completion left; OK and
// Cancel buttons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "dialogs/BerthCompletion.h"
#include "dialogs/UserInput.h"
#include "platform/win32/ui/Win32Framed.h"
#include "platform/win32/ui/Win32OwnedWindowProc.h"

namespace zarn {

class Win32BerthInput final : public Win32Framed<TBerthInput> {
 public:
  // owner: the window the dialog is kept above and disabled under while it shows; may be null.
  // Throws std::runtime_error when the window cannot be made (no desktop to show it on).
  explicit Win32BerthInput(HWND owner = nullptr);
  ~Win32BerthInput() override;
  Win32BerthInput(const Win32BerthInput&) = delete;
  Win32BerthInput& operator=(const Win32BerthInput&) = delete;

  HWND Handle() const { return window_; }
  HWND ComboBox() const { return cbBerth_; }
  HWND EditField() const { return edit_; }

  void SetCaption(const std::string& caption) override { SetWindowTextA(window_, caption.c_str()); }
  void SetPrompt(const std::string& prompt) override;
  HWND Prompt() const { return lblPrompt_; }
  void SetItems(const std::vector<std::string>& items) override;
  std::vector<std::string> Items() const override { return combo_.Items; }
  std::string Text() const override;
  void SetText(const std::string& text) override;
  int ShowModal() override;

 private:
  // The field as the user left it when the list opened.
  struct FieldState {
    std::string text;
    DWORD start, end;
  };

  friend LRESULT CALLBACK OwnedWindowProc<Win32BerthInput>(HWND, UINT, WPARAM, LPARAM);
  static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                   DWORD_PTR self);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  bool EditMessage(UINT message, WPARAM wParam);
  void ComboNotification(int code);
  void CreateControls();
  void ItemChosen();
  void RestoreField();
  void KeepField();
  template <typename Handler>
  void OnCombo(Handler handler);
  void ReadCombo();
  void WriteCombo();
  void WriteField(const std::string& text, DWORD start, DWORD end);
  void End(int result) { result_ = result; }
  HWND FramedWindow() const override { return window_; }

  HWND owner_;
  HWND window_ = nullptr;
  HWND lblPrompt_ = nullptr;
  HWND cbBerth_ = nullptr;
  HWND edit_ = nullptr;
  HWND btnOK_ = nullptr;
  HWND btnESC_ = nullptr;
  HFONT font_ = nullptr;
  BerthCombo combo_;
  BerthCompletion completion_;
  bool writing_ = false;       // the field changes by our hand: not the user's edit
  bool choicePending_ = false;
  std::optional<FieldState> kept_;
  int result_ = 0;
};

}  // namespace zarn
