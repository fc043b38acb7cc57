#include "platform/win32/ui/Win32ZarnListForm.h"

#include <string>

#include <richedit.h>

#include "dialogs/ModalResult.h"
#include "framework/Types.h"
#include "platform/win32/ui/Win32UserMsgDialog.h"

namespace zarn {

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_TOOLWINDOW;
// The client area the layout was made for; the frame adds what the system gives it.
constexpr int kDesignWidth = 657;
constexpr int kDesignHeight = 546;
constexpr int kDesignLeft = 1016;
constexpr int kDesignTop = 450;
constexpr int kMinOuterWidth = 370;
constexpr int kFontHeight = 11;
// A table's text, as large as the message form's.
constexpr int kTableFontHeight = 13;
constexpr int kButtonBarHeight = 41;
constexpr int kButtonBarBorder = 2;
constexpr ControlRect kCloseBtn{81, 8, 100, 25};
constexpr ControlRect kStrip{0, 41, 656, 25};
constexpr ControlRect kListing{0, 64, 657, 482};

// The rich edit control's library, loaded at the first list form, stays for the program's life.
const char* RichEditClass() {
  static const HMODULE library = LoadLibraryA("riched20.dll");
  static_cast<void>(library);
  return RICHEDIT_CLASSA;
}

// A panel's double bevel: a raised outer edge, a gap of the border width, a lowered inner edge.
RECT DrawPanelBevels(HDC dc, RECT box, int borderWidth) {
  DrawEdge(dc, &box, BDR_RAISEDINNER, BF_RECT);
  InflateRect(&box, -1 - borderWidth, -1 - borderWidth);
  DrawEdge(dc, &box, BDR_SUNKENOUTER, BF_RECT);
  return box;
}

}  // namespace

Win32ZarnListForm::Win32ZarnListForm(HWND owner) : Win32Form(owner) {
  Create(kStyle, kExStyle, kDesignLeft, kDesignTop, kDesignWidth, kDesignHeight);
  SetWindowTextA(Handle(), "ZARN");
  // Only "Close Window" is reached with Tab; the listing takes the focus when clicked. Made
  // before the strip, the listing lies above it where the two overlap.
  CloseBtn_ = AddControl("BUTTON", "Close Window", BS_PUSHBUTTON | WS_TABSTOP, kCloseBtn, IDCANCEL, Font(kFontHeight));
  Listing_ = AddControl(RichEditClass(), "",
                        ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_NOHIDESEL |
                            ES_DISABLENOSCROLL | WS_VSCROLL,
                        kListing, kListingId, Font(kFontHeight));
  UprPanel_ = AddControl("STATIC", "", SS_OWNERDRAW | WS_CLIPSIBLINGS, kStrip, kStripId, Font(kFontHeight));
  PaintListing();
  SetListing("Listing");
}

// On the black ground: the listing in the screen's normal grey, lines never wrapped.
void Win32ZarnListForm::PaintListing() {
  SendMessageA(Listing_, EM_SETBKGNDCOLOR, 0, clBlack);
  CHARFORMAT2A format{};
  format.cbSize = sizeof format;
  format.dwMask = CFM_COLOR;
  format.crTextColor = clNormalText;
  SendMessageA(Listing_, EM_SETCHARFORMAT, SCF_DEFAULT, reinterpret_cast<LPARAM>(&format));
  SendMessageA(Listing_, EM_SETCHARFORMAT, SCF_ALL, reinterpret_cast<LPARAM>(&format));
  SendMessageA(Listing_, EM_SETTARGETDEVICE, 0, 1);
}

void Win32ZarnListForm::SetHeading(const std::string& heading) {
  SetWindowTextA(UprPanel_, heading.c_str());
  InvalidateRect(UprPanel_, nullptr, TRUE);
}

void Win32ZarnListForm::SetListing(const std::string& text) {
  SetWindowTextA(Listing_, MemoText(text).c_str());
  PaintListing();
}

// The rich edit control takes the font as its default; the text is set again to wear it.
void Win32ZarnListForm::SetFixedPitch(bool fixed) {
  fixedPitch_ = fixed;
  const HFONT font = fixed ? ScreenFont(kTableFontHeight) : Font(kFontHeight);
  const std::string text = WindowText(Listing_);
  SendMessageA(Listing_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SetListing(text);
  InvalidateRect(UprPanel_, nullptr, TRUE);
}

int Win32ZarnListForm::ResultOf(int id) const { return id == IDCANCEL ? mrCancel : mrNone; }

// The button bar keeps its height across the top; the strip stretches in width and the
// listing both ways. "Close Window" keeps its place in the bar.
void Win32ZarnListForm::PlaceControls(int width, int height) {
  Place(UprPanel_, AnchoredRect(kStrip, akLeft | akTop | akRight, kDesignWidth, kDesignHeight, width, height));
  Place(Listing_, AnchoredRect(kListing, akLeft | akTop | akRight | akBottom, kDesignWidth, kDesignHeight, width,
                               height));
  const RECT bar{0, 0, width, kButtonBarHeight};
  InvalidateRect(Handle(), &bar, TRUE);
}

bool Win32ZarnListForm::OnMessage(UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_GETMINMAXINFO:
      reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize.x = kMinOuterWidth;
      return true;
    case WM_PAINT: DrawButtonBar(); return true;
    case WM_DRAWITEM:
      if (reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem != UprPanel_) return false;
      DrawStrip(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return true;
    // No default button: Enter in the listing asks for one and finds none, so it closes nothing.
    case DM_GETDEFID: SetWindowLongPtrA(Handle(), DWLP_MSGRESULT, 0); return true;
    default: return false;
  }
}

void Win32ZarnListForm::DrawButtonBar() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  RECT client{};
  GetClientRect(Handle(), &client);
  DrawPanelBevels(dc, RECT{0, 0, client.right, kButtonBarHeight}, kButtonBarBorder);
  EndPaint(Handle(), &paint);
}

// The heading stands at the strip's left, in the yellow of status messages.
void Win32ZarnListForm::DrawStrip(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  FillRect(dc, &item.rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RECT inner = DrawPanelBevels(dc, item.rcItem, 0);
  const std::string heading = WindowText(UprPanel_);
  const HGDIOBJ oldFont = SelectObject(dc, fixedPitch_ ? ScreenFont(kTableFontHeight) : Font(kFontHeight));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, clYellow);
  InflateRect(&inner, -2, 0);
  DrawTextA(dc, heading.c_str(), -1, &inner, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
}

}  // namespace zarn
