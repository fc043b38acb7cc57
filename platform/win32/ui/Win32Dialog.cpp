/*
 * Makes a hidden dialog window from an empty template, sizes it in pixels and runs it modally.
 * Create must come first, because AddControl, the sizing and RunModal work on the window it makes.
 * Messages reach DialogProc, which finds the object in DWLP_USER and passes them to Dispatch;
 * there a button, Escape or the close box only records result_, and the condition given to
 * RunModalLoop tests it.
 */
#include "platform/win32/ui/Win32Dialog.h"

#include <algorithm>
#include <cstddef>

#include "dialogs/ModalResult.h"
#include "platform/win32/ui/Win32DialogFont.h"
#include "platform/win32/ui/Win32MainWindow.h"
#include "platform/win32/ui/Win32Modal.h"

namespace zarn {

namespace {

// A template with no menu, the system's dialog class, no title, no font and no controls:
// the form sets its size in pixels and adds its controls itself.
struct EmptyTemplate {
  DLGTEMPLATE header;
  WORD menu = 0;
  WORD windowClass = 0;
  WORD title = 0;
};
static_assert(offsetof(EmptyTemplate, menu) == sizeof(DLGTEMPLATE), "the arrays follow the header unpadded");

}  // namespace

Win32Dialog::~Win32Dialog() {
  if (window_) {
    // Unhooked first, so that messages sent by DestroyWindow no longer reach Dispatch, whose pure
    // virtual calls have no derived form left to answer them.
    SetWindowLongPtrA(window_, DWLP_USER, 0);
    DestroyWindow(window_);
  }
  for (const auto& [height, font] : fonts_) DeleteObject(font);
  for (const auto& [height, font] : screenFonts_) DeleteObject(font);
}

void Win32Dialog::Create(DWORD style, DWORD exStyle, int left, int top, int clientWidth, int clientHeight) {
  alignas(DWORD) EmptyTemplate form{};
  form.header.style = style & ~WS_VISIBLE;
  form.header.dwExtendedStyle = exStyle;
  // The return value is not needed: DialogProc stores window_ on WM_INITDIALOG, before this call
  // returns, and it stays null on failure.
  CreateDialogIndirectParamA(GetModuleHandleA(nullptr), &form.header, owner_, &Win32Dialog::DialogProc,
                             reinterpret_cast<LPARAM>(this));
  if (!window_) return;
  const SIZE frame = FrameSizeFor(clientWidth, clientHeight, GetWindowLongA(window_, GWL_STYLE),
                                  GetWindowLongA(window_, GWL_EXSTYLE));
  // The change of size sends WM_SIZE, so PlaceControls runs here while the form has no controls
  // yet.
  SetWindowPos(window_, nullptr, left, top, frame.cx, frame.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND Win32Dialog::AddControl(const char* kind, const char* text, DWORD style, const ControlRect& rect, int id,
                             HFONT font) {
  HWND control = CreateWindowExA(0, kind, text, WS_CHILD | WS_VISIBLE | style, rect.Left, rect.Top, rect.Width,
                                 rect.Height, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
  SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

void Win32Dialog::Place(HWND control, const ControlRect& rect) {
  SetWindowPos(control, nullptr, rect.Left, rect.Top, rect.Width, rect.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

std::string Win32Dialog::WindowText(HWND control) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(control)) + 1, '\0');
  // The buffer has room for the terminator, and the count actually copied trims it: "OK" gives a
  // length of 2, a buffer of 3, then a size of 2.
  text.resize(static_cast<std::size_t>(GetWindowTextA(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

HFONT Win32Dialog::Font(int pixelHeight) {
  HFONT& font = fonts_[pixelHeight];
  // operator[] adds a null entry for a new height, so a failed creation is tried again at the next
  // call.
  if (!font) font = MakeDialogFont(pixelHeight);
  return font;
}

HFONT Win32Dialog::ScreenFont(int pixelHeight) {
  HFONT& font = screenFonts_[pixelHeight];
  if (!font)
    font = CreateFontA(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, "ZARN");
  return font;
}

SIZE Win32Dialog::ClientSize() const {
  RECT client{};
  GetClientRect(window_, &client);
  return SIZE{client.right, client.bottom};
}

void Win32Dialog::ResizeClient(int width, int height) {
  const SIZE frame =
      FrameSizeFor(width, height, GetWindowLongA(window_, GWL_STYLE), GetWindowLongA(window_, GWL_EXSTYLE));
  SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}


// The designed places suit a large screen: on a smaller one the form shows wholly in view.
int Win32Dialog::RunModal(HWND first) {
  // Cleared so that a form shown again does not end at once on its last result.
  result_ = mrNone;
  MoveIntoWorkArea(window_);
  RunModalLoop(
      window_, owner_,
      // Through the dialog manager, so that a focused button is the one Enter presses.
      [&] { SendMessageA(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE); },
      [this] { return result_ != mrNone; });
  return result_ == mrNone ? mrCancel : result_;
}

INT_PTR CALLBACK Win32Dialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(window, DWLP_USER, lParam);
    reinterpret_cast<Win32Dialog*>(lParam)->window_ = window;
    // FALSE keeps the dialog manager from choosing the focus, which RunModal sets itself.
    return FALSE;
  }
  // Null before WM_INITDIALOG and after the destructor clears it; the message then gets the
  // default handling.
  auto* self = reinterpret_cast<Win32Dialog*>(GetWindowLongPtrA(window, DWLP_USER));
  return self && self->Dispatch(message, wParam, lParam);
}

// Buttons, Escape (IDCANCEL) and the close box end the modal loop; Enter away from a button
// (IDOK without an OK button) closes nothing.
bool Win32Dialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Enter and Escape arrive with a zero high word, which equals BN_CLICKED, so they pass this
      // test too. Other notifications, such as EN_CHANGE, stop here and do not reach OnMessage.
      if (HIWORD(wParam) != BN_CLICKED) return false;
      if (const int result = ResultOf(LOWORD(wParam)); result != mrNone) result_ = result;
      return true;
    case WM_CLOSE: result_ = mrCancel; return true;
    case WM_SIZE: PlaceControls(LOWORD(lParam), HIWORD(lParam)); return true;
    default: return OnMessage(message, wParam, lParam);
  }
}

}  // namespace zarn
