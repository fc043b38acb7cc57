// The list form on the Windows API: a sizeable tool window with a button bar, a black strip
// and a black, read-only rich-text listing that follows the window's size; never narrower
// than 370 pixels.
#pragma once

#include <windows.h>

#include "dialogs/ZarnListForm.h"
#include "platform/win32/ui/Win32Dialog.h"

namespace zarn {

class Win32ZarnListForm final : public Win32Form<TZarnListForm> {
 public:
  // The controls' ids; "Close Window" is IDCANCEL, which Escape presses.
  enum : int { kStripId = 110, kListingId = 111 };

  // owner: the window the form is kept above and disabled under while it shows; may be null.
  explicit Win32ZarnListForm(HWND owner);

  void SetCaption(const std::string& caption) override { SetWindowTextA(Handle(), caption.c_str()); }
  void SetHeading(const std::string& heading) override;
  void SetListing(const std::string& text) override;
  void SetFixedPitch(bool fixed) override;
  int ShowModal() override { return RunModal(CloseBtn_); }

 private:
  int ResultOf(int id) const override;
  void PlaceControls(int width, int height) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawButtonBar();
  void DrawStrip(const DRAWITEMSTRUCT& item);
  void PaintListing();

  HWND CloseBtn_ = nullptr;
  HWND Listing_ = nullptr;
  HWND UprPanel_ = nullptr;
  bool fixedPitch_ = false;
};

}  // namespace zarn
