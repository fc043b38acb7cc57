// The message form on the Windows API: icon, title, close button and a read-only memo in the
// screen font, shown modally over its owner.
#pragma once

#include <string>

#include <windows.h>

#include "dialogs/UserMsg.h"
#include "platform/win32/ui/Win32Framed.h"
#include "platform/win32/ui/Win32OwnedWindowProc.h"

namespace zarn {

class Win32UserMsgDialog final : public Win32Framed<TZARNUserMsg> {
 public:
  // owner: the window the form is kept above and disabled under while it shows; may be null.
  explicit Win32UserMsgDialog(HWND owner);
  ~Win32UserMsgDialog() override;
  Win32UserMsgDialog(const Win32UserMsgDialog&) = delete;
  Win32UserMsgDialog& operator=(const Win32UserMsgDialog&) = delete;

  HWND Handle() const { return window_; }


  void SetCaption(const std::string& caption) override { SetWindowTextA(window_, caption.c_str()); }
  void SetTitle(const std::string& title) override { SetWindowTextA(title_, title.c_str()); }
  void SetMessageText(const std::string& text) override;
  void ShowModal() override;
  // Ends a ShowModal in progress, as the close button does.
  void Close() { closed_ = true; }

 private:
  friend LRESULT CALLBACK OwnedWindowProc<Win32UserMsgDialog>(HWND, UINT, WPARAM, LPARAM);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls();
  HWND FramedWindow() const override { return window_; }

  HWND owner_;
  HWND window_ = nullptr;
  HWND title_ = nullptr;
  HWND close_ = nullptr;
  HWND memo_ = nullptr;
  HFONT formFont_ = nullptr;
  HFONT titleFont_ = nullptr;
  HFONT memoFont_ = nullptr;
  HBITMAP logo_ = nullptr;
  bool closed_ = false;
};

// Installs the factory that makes the program's message forms over their owner window.
void InstallWin32UserMsgFactory();

// CR LF, and a lone CR or LF, become the memo's CR LF line breaks.
std::string MemoText(const std::string& text);

}  // namespace zarn
