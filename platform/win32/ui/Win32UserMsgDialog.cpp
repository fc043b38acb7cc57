/*
 * Builds a message window with its controls, shows it over an owner and waits until the user
 * closes it. The constructor makes the window first and then its children, which need it as their
 * parent. Closing only sets closed_, which the modal loop started by ShowModal polls. The window
 * itself, its fonts and its logo last until the destructor, so the form can be shown again.
 */
#include "platform/win32/ui/Win32UserMsgDialog.h"

#include "platform/win32/ui/Win32MainWindow.h"
#include "platform/win32/ui/Win32Modal.h"
#include "platform/win32/ui/Win32Resources.h"

namespace zarn {

namespace {

constexpr char kClassName[] = "PomeralMessageForm";
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME;
constexpr int kClientWidth = 285;
constexpr int kClientHeight = 213;
// Differs from IDOK and IDCANCEL, so that Dispatch can tell the button from Escape.
constexpr int kCloseId = 100;

// A negative height asks GDI for the height of the characters without the internal leading. The
// caller owns the font.
HFONT MakeFont(int pixelHeight, const char* face, int pitch) {
  return CreateFontA(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitch, face);
}

// For a child window the menu argument carries the control's id, which comes back in the low word
// of WM_COMMAND.
HWND Child(HWND parent, const char* kind, DWORD style, int x, int y, int width, int height, int id = 0,
           DWORD exStyle = 0) {
  return CreateWindowExA(exStyle, kind, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

void SetFontOf(HWND control, HFONT font) { SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }

}  // namespace

std::string MemoText(const std::string& text) {
  std::string result;
  result.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      result += "\r\n";
      // A CR takes the LF after it along, so a pair makes one break: "a\r\nb\nc" becomes
      // "a\r\nb\r\nc", while "\n\r" makes two.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      result += c;
    }
  }
  return result;
}

Win32UserMsgDialog::Win32UserMsgDialog(HWND owner) : owner_(owner) {
  RegisterOwnedFormClass<Win32UserMsgDialog>(kClassName);
  const SIZE frame = FrameSizeFor(kClientWidth, kClientHeight, kStyle, kExStyle);
  window_ = CreateWindowExA(kExStyle, kClassName, "", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, frame.cx, frame.cy,
                            owner, nullptr, GetModuleHandleA(nullptr), this);
  CreateControls();
}

Win32UserMsgDialog::~Win32UserMsgDialog() {
  if (window_) {
    // Cleared first, so that the messages DestroyWindow sends find no form pointer in the window.
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  // The controls use these fonts and the logo until they are destroyed, so they are deleted after
  // the window.
  for (HFONT font : {formFont_, titleFont_, memoFont_})
    if (font) DeleteObject(font);
  if (logo_) DeleteObject(logo_);
}

// The layout of the form as designed, in client pixels.
void Win32UserMsgDialog::CreateControls() {
  formFont_ = MakeFont(13, "MS Shell Dlg 2", DEFAULT_PITCH);
  titleFont_ = MakeFont(17, "MS Shell Dlg 2", DEFAULT_PITCH);
  // Where the face is not installed, the pitch and family lead GDI to another fixed-pitch font.
  memoFont_ = MakeFont(13, "ZARN", FIXED_PITCH | FF_MODERN);
  // The logo fills its 75 x 75 place; a program without it (no such resource) shows its icon.
  logo_ = static_cast<HBITMAP>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kZarnLogoId), IMAGE_BITMAP, 0, 0, 0));
  if (logo_) {
    HWND image = Child(window_, "STATIC", SS_BITMAP, 4, 4, 75, 75);
    SendMessageA(image, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(logo_));
  } else {
    HWND icon = Child(window_, "STATIC", SS_ICON | SS_CENTERIMAGE, 4, 4, 75, 75);
    // An icon from LoadIconA is shared by the system, so unlike logo_ it is not kept for deletion.
    SendMessageA(icon, STM_SETICON,
                 reinterpret_cast<WPARAM>(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kProgramIconId))), 0);
  }
  // SS_NOPREFIX shows an "&" in the title as it is, not as an underline.
  title_ = Child(window_, "STATIC", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 88, 16, 185, 25);
  SetFontOf(title_, titleFont_);
  close_ = Child(window_, "BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 118, 50, 115, 31, kCloseId);
  SetWindowTextA(close_, "&Close");
  SetFontOf(close_, formFont_);
  // Sunken, as a 3-D memo is.
  memo_ = Child(window_, "EDIT", ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, 0, 88, 283,
                125, 0, WS_EX_CLIENTEDGE);
  SetFontOf(memo_, memoFont_);
}

// The form has no cancel button, so Escape does nothing: neither the IDCANCEL it makes nor the
// WM_CLOSE a multi-line edit posts for it. The close box (and Alt+F4) and the button close it.
LRESULT Win32UserMsgDialog::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // IDOK is what dialog keyboard handling sends for Enter when the window names no default
      // button.
      if (LOWORD(wParam) == kCloseId || LOWORD(wParam) == IDOK) Close();
      return 0;
    case WM_SYSCOMMAND:
      // The system uses the low four bits itself: 0xF063 must still match SC_CLOSE, 0xF060.
      if ((wParam & 0xFFF0) != SC_CLOSE) return DefWindowProcA(window_, message, wParam, lParam);
      Close();
      return 0;
    case WM_CLOSE: return 0;
    default: return DefWindowProcA(window_, message, wParam, lParam);
  }
}

void Win32UserMsgDialog::SetMessageText(const std::string& text) { SetWindowTextA(memo_, MemoText(text).c_str()); }

void Win32UserMsgDialog::ShowModal() {
  // Reset before the loop, or a form closed once would end its next showing at once.
  closed_ = false;
  RunModalLoop(window_, owner_, [this] { ::SetFocus(close_); }, [this] { return closed_; });
}

void InstallWin32UserMsgFactory() {
  InstallUserMsgFactory([](Form& owner) -> std::unique_ptr<TZARNUserMsg> {
    // An owner of another kind gives null, and the form is then made without an owner window.
    auto* window = dynamic_cast<Win32MainWindow*>(&owner);
    return std::make_unique<Win32UserMsgDialog>(window ? window->Handle() : nullptr);
  });
}

}  // namespace zarn
