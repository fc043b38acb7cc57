// A form made by the system's dialog manager, with its controls placed in client pixels by
// the form itself. The dialog manager gives it the keyboard rules Windows users know (Tab
// between the controls, Enter on the focused button, Escape as the cancel button, the
// mnemonics of button captions) while the layout stays in pixels whatever the font. The form
// lives hidden until it is shown modally, so that a caller can place, size and fill it first.
#pragma once

#include <map>
#include <string>

#include <windows.h>

#include "dialogs/Anchors.h"
#include "platform/win32/ui/Win32Framed.h"

namespace zarn {

class Win32Dialog {
 public:
  Win32Dialog(const Win32Dialog&) = delete;
  Win32Dialog& operator=(const Win32Dialog&) = delete;
  virtual ~Win32Dialog();

  HWND Handle() const { return window_; }
  SIZE ClientSize() const;
  // The frame follows, whatever the system's frame metrics; the controls follow their anchors.
  void ResizeClient(int width, int height);

  // Shows the form over its disabled owner with the focus on first, until a button with a
  // modal result, Escape or the close box ends it; returns that result.
  int RunModal(HWND first);

 protected:
  explicit Win32Dialog(HWND owner) : owner_(owner) {}

  // Makes the hidden window; the form's constructor calls it before adding its controls.
  void Create(DWORD style, DWORD exStyle, int left, int top, int clientWidth, int clientHeight);
  HWND AddControl(const char* kind, const char* text, DWORD style, const ControlRect& rect, int id, HFONT font);
  static void Place(HWND control, const ControlRect& rect);
  static std::string WindowText(HWND control);
  // The dialog font at a height in pixels, made once per form and freed with it.
  HFONT Font(int pixelHeight);
  // The screen font ZARN, every character one width, likewise made once and freed with the form.
  HFONT ScreenFont(int pixelHeight);

  // The modal result of the button with this id; mrNone for a control that closes nothing.
  virtual int ResultOf(int id) const = 0;
  // Puts the controls where their anchors want them in a client area of this size.
  virtual void PlaceControls(int width, int height) = 0;
  // The form's own messages; false leaves a message to the dialog manager.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

 private:
  static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam);

  HWND owner_;
  HWND window_ = nullptr;
  int result_ = 0;
  std::map<int, HFONT> fonts_;
  std::map<int, HFONT> screenFonts_;
};

// A kit form on the Windows API: the dialog with the form's interface, whose outer frame is
// the window's.
template <typename Interface>
class Win32Form : public Win32Dialog, public Win32Framed<Interface> {
 protected:
  explicit Win32Form(HWND owner) : Win32Dialog(owner) {}
  HWND FramedWindow() const override { return Handle(); }
};

}  // namespace zarn
