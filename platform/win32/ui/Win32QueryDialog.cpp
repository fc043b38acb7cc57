/*
 * Builds the query dialog's prompt and three buttons, and turns a pressed button's id into a modal
 * result. The constructor creates the controls at their designed places, and PlaceControls puts
 * them where the same layout gives them for another client size. The prompt's text is kept in the
 * label's own window text: SetPrompt stores it there, and DrawPrompt reads it back when
 * WM_DRAWITEM reaches OnMessage.
 */
#include "platform/win32/ui/Win32QueryDialog.h"

#include <string>

#include "dialogs/ModalResult.h"
#include "dialogs/QueryLayout.h"
#include "platform/win32/ui/Win32ButtonGlyphs.h"
#include "platform/win32/ui/Win32Resources.h"

namespace zarn {

namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr int kDesignLeft = 1101;
constexpr int kDesignTop = 409;
constexpr int kFontHeight = 11;
constexpr int kPromptFontHeight = 13;

}  // namespace

Win32QueryDialog::Win32QueryDialog(HWND owner) : Win32Form(owner) {
  Create(kStyle, 0, kDesignLeft, kDesignTop, kQueryClientWidth, kQueryClientHeight);
  SetWindowTextA(Handle(), "ZARN Query");
  SendMessageA(Handle(), WM_SETICON, ICON_BIG,
               reinterpret_cast<LPARAM>(LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(kProgramIconId))));
  // Creation order is the tab order: left, right, Cancel. No button is the default one.
  lblPrompt_ = AddControl("STATIC", "lblPrompt", SS_OWNERDRAW, kQueryPrompt.Designed, kPromptId, Font(kPromptFontHeight));
  btnLeft_ = AddControl("BUTTON", "", BS_PUSHBUTTON | WS_TABSTOP, kQueryLeft.Designed, kLeftId, Font(kFontHeight));
  btnRight_ = AddControl("BUTTON", "", BS_PUSHBUTTON | WS_TABSTOP, kQueryRight.Designed, kRightId, Font(kFontHeight));
  btnCancel_ = AddControl("BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, kQueryCancel.Designed, IDCANCEL,
                          Font(kFontHeight));
  SetButtonGlyph(btnCancel_, ButtonGlyph::Cross);
}

void Win32QueryDialog::SetPrompt(const std::string& prompt) {
  SetWindowTextA(lblPrompt_, prompt.c_str());
  InvalidateRect(lblPrompt_, nullptr, TRUE);
}

int Win32QueryDialog::ResultOf(int id) const {
  switch (id) {
    case kLeftId: return mrOk;
    case kRightId: return mrYes;
    case IDCANCEL: return mrCancel;
    default: return mrNone;
  }
}

void Win32QueryDialog::PlaceControls(int width, int height) {
  Place(lblPrompt_, QueryControlRect(kQueryPrompt, width, height));
  Place(btnLeft_, QueryControlRect(kQueryLeft, width, height));
  Place(btnRight_, QueryControlRect(kQueryRight, width, height));
  Place(btnCancel_, QueryControlRect(kQueryCancel, width, height));
  // The line breaks and the centring depend on the label's size, so pixels kept from the old size
  // would be wrong.
  InvalidateRect(lblPrompt_, nullptr, TRUE);
}

bool Win32QueryDialog::OnMessage(UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_DRAWITEM) return false;
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  // Any other owner-drawn control is reported as not handled here.
  if (item.hwndItem != lblPrompt_) return false;
  DrawPrompt(item);
  return true;
}

// Wrapped at word boundaries and centred both ways; a prompt taller than the label loses its
// first and last lines alike. An ampersand is shown as it is.
void Win32QueryDialog::DrawPrompt(const DRAWITEMSTRUCT& item) {
  const std::string text = WindowText(lblPrompt_);
  const int length = static_cast<int>(text.size());
  HDC dc = item.hDC;
  const RECT area = item.rcItem;
  // The text is drawn with a transparent background, so the previous prompt has to be wiped first.
  FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
  const HGDIOBJ oldFont = SelectObject(dc, Font(kPromptFontHeight));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  constexpr UINT kFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
  RECT measured = area;
  // Only measures: DT_CALCRECT draws nothing and sets the rectangle's bottom to fit the wrapped
  // lines. The same format flags must serve both calls, or the measured height would not match the
  // drawn text.
  DrawTextA(dc, text.c_str(), length, &measured, kFormat | DT_CALCRECT);
  RECT place = area;
  // In a label 60 high, a text of 26 starts 17 below the top. A text of 80 gives -10, so it
  // reaches 10 past either edge.
  place.top += ((area.bottom - area.top) - (measured.bottom - measured.top)) / 2;
  place.bottom = place.top + (measured.bottom - measured.top);
  DrawTextA(dc, text.c_str(), length, &place, kFormat);
  // The device context was lent with the message and goes back with the font it came with.
  SelectObject(dc, oldFont);
}

}  // namespace zarn
