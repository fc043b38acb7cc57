#include "platform/win32/ui/Win32MainWindow.h"

#include <optional>

#include <windowsx.h>

#include "framework/Windows1252.h"
#include "platform/win32/ui/Win32Keys.h"
#include "platform/win32/ui/Win32AccessibleScreen.h"
#include "platform/win32/ui/Win32Resources.h"

namespace zarn {

namespace {

constexpr char kClassName[] = "PomeralMainWindow";
// Fixed size: system menu, minimise and close, no maximise box, no sizing frame.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr DWORD kExStyle = 0;
constexpr int kInitialClientWidth = 632;
constexpr int kInitialClientHeight = 453;

void RegisterClassOnce(WNDPROC procedure) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hIcon = LoadIconA(windowClass.hInstance, MAKEINTRESOURCEA(kProgramIconId));
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kClassName;
  registered = RegisterClassExA(&windowClass) != 0;
}

// A character typed into the window, which Windows gives in the system's ANSI code page, in the
// program's 8-bit set (Windows-1252); nothing for what that set cannot hold.
std::optional<char> TypedCharacter(WPARAM code) {
  const char ansi = static_cast<char>(code);
  if (GetACP() == 1252) return ansi;
  wchar_t wide = 0;
  char typed = 0;
  BOOL unmapped = FALSE;
  if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &ansi, 1, &wide, 1) != 1 ||
      WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, &wide, 1, &typed, 1, nullptr, &unmapped) != 1 || unmapped)
    return std::nullopt;
  return typed;
}

}  // namespace

SIZE FrameSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle) {
  RECT rect{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&rect, style, FALSE, exStyle);
  return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

Win32MainWindow::Win32MainWindow()
    : canvas_([this](const RECT& rect) {
        if (!painting_) Present(rect);
      }) {
  RegisterClassOnce(&OwnedWindowProc<Win32MainWindow>);
  window_ = CreateWindowExA(kExStyle, kClassName, "", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr,
                            nullptr, GetModuleHandleA(nullptr), this);
  ApplyClientSize(kInitialClientWidth, kInitialClientHeight);
}

Win32MainWindow::~Win32MainWindow() {
  if (window_) {
    ForgetAccessibleWindow(window_);
    SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
}

LRESULT Win32MainWindow::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
  if (LRESULT answer = 0; AnswerAccessibilityMessage(window_, message, wParam, lParam, answer)) return answer;
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;  // every pixel comes from the canvas
    case WM_LBUTTONDOWN: OnMouseDown(0, lParam); return 0;
    case WM_RBUTTONDOWN: OnMouseDown(1, lParam); return 0;
    case WM_MBUTTONDOWN: OnMouseDown(2, lParam); return 0;
    // Releases and moves are not handed on yet: with them, under Wine, a program the
    // launcher's press started from a 260-character folder was not found. Until that is
    // understood, a simulation on Windows hears presses only.
    case WM_KEYDOWN: OnKeyDown(wParam, lParam); return 0;
    // Alt+key and F10: handed on, and then Windows' own handling (Alt+F4 closes, Alt+Space
    // opens the window menu); F10 alone would only lead into the window menu.
    case WM_SYSKEYDOWN:
      OnKeyDown(wParam, lParam);
      if (wParam == VK_F10 && (lParam & (LPARAM{1} << 29)) == 0) return 0;
      return DefWindowProcA(window_, message, wParam, lParam);
    case WM_CHAR: OnChar(wParam); return 0;
    case WM_CLOSE: OnClose(); return 0;
    default: return DefWindowProcA(window_, message, wParam, lParam);
  }
}

// Every paint draws the whole screen again from the program's state.
void Win32MainWindow::OnPaint() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window_, &paint);
  const bool outerPainting = painting_;
  painting_ = true;
  EraseAndPaint();
  BitBlt(dc, 0, 0, canvas_.BitmapWidth(), canvas_.BitmapHeight(), canvas_.Dc(), 0, 0, SRCCOPY);
  painting_ = outerPainting;
  EndPaint(window_, &paint);
}

void Win32MainWindow::OnMouseDown(int button, LPARAM lParam) {
  if (events_) events_->FormMouseDown(button, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

void Win32MainWindow::OnKeyDown(WPARAM key, LPARAM lParam) {
  if (!events_) return;
  const zarn::KeyEvent event = KeyEventFromVirtualKey(key, lParam, HeldKeyModifiers());
  if (event.Code != zarn::KeyCode::Unknown) events_->FormKeyDown(event);
}

void Win32MainWindow::OnChar(WPARAM code) {
  if (!events_) return;
  if (const auto typed = TypedCharacter(code)) events_->FormKeyPress(*typed);
}

void Win32MainWindow::OnClose() {
  if (closeQuery_ && !closeQuery_()) return;
  ShowWindow(window_, SW_HIDE);
  if (onClose_) onClose_();
}

RECT Win32MainWindow::Frame() const {
  if (pendingFrame_) return *pendingFrame_;
  RECT rect{};
  GetWindowRect(window_, &rect);
  return rect;
}

// A hidden window is given its place and size when it is shown: the start-up sets both several
// times before then, and every change of a real window is a round trip to the window system.
void Win32MainWindow::MoveTo(int left, int top) {
  if (!Visible()) {
    RECT frame = Frame();
    OffsetRect(&frame, left - frame.left, top - frame.top);
    pendingFrame_ = frame;
    return;
  }
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::SetWidthLimits(int minWidth, int maxWidth) {
  minOuterWidth_ = minWidth;
  maxOuterWidth_ = maxWidth;
  ApplyClientSize(clientWidth_, clientHeight_);
}

void Win32MainWindow::ApplyClientSize(int width, int height) {
  const int frameWidth = FrameSizeFor(0, 0, kStyle, kExStyle).cx;
  if (maxOuterWidth_ > 0 && width + frameWidth > maxOuterWidth_) width = maxOuterWidth_ - frameWidth;
  if (minOuterWidth_ > 0 && width + frameWidth < minOuterWidth_) width = minOuterWidth_ - frameWidth;
  width = width > 0 ? width : 0;
  height = height > 0 ? height : 0;
  if (width == clientWidth_ && height == clientHeight_) return;
  clientWidth_ = width;
  clientHeight_ = height;
  const SIZE frame = FrameSizeFor(width, height, kStyle, kExStyle);
  if (!Visible()) {
    RECT pending = Frame();
    pending.right = pending.left + frame.cx;
    pending.bottom = pending.top + frame.cy;
    pendingFrame_ = pending;
  } else {
    SetWindowPos(window_, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  canvas_.Resize(width, height);
  InvalidateRect(window_, nullptr, FALSE);
}

void Win32MainWindow::SetVisible(bool visible) {
  if (visible == Visible()) return;
  if (visible && pendingFrame_) {
    const RECT frame = *pendingFrame_;
    pendingFrame_.reset();
    SetWindowPos(window_, nullptr, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(window_, visible ? SW_SHOWNORMAL : SW_HIDE);
  if (visible) UpdateWindow(window_);
}

void Win32MainWindow::SetCaption(const std::string& caption) {
  caption_ = caption;
  std::wstring text;
  for (const char c : caption_) text += static_cast<wchar_t>(Windows1252ToUnicode(static_cast<unsigned char>(c)));
  text += captionSuffix_;
  // Straight to the default procedure in its wide form: the window is an ANSI one, and a
  // WM_SETTEXT sent to it would pass through the code page and lose what that lacks.
  DefWindowProcW(window_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

void Win32MainWindow::SetCaptionSuffix(std::wstring suffix) {
  captionSuffix_ = std::move(suffix);
  SetCaption(caption_);
}

void Win32MainWindow::SetFocus() {
  SetForegroundWindow(window_);
  ::SetFocus(window_);
}

void Win32MainWindow::Repaint() {
  EraseAndPaint();
  // A paint handler that asks for a repaint gets its result shown when its own paint ends.
  if (!painting_) Update();
}

void Win32MainWindow::Update() {
  if (!painting_) Present(RECT{0, 0, canvas_.BitmapWidth(), canvas_.BitmapHeight()});
}

void Win32MainWindow::EraseAndPaint() {
  canvas_.Erase(RGB(0, 0, 0));
  if (events_) events_->FormPaint();
}

// Drawing outside a paint reaches the screen at once, as the program expects of its canvas.
void Win32MainWindow::Present(const RECT& rect) {
  if (!Visible() || IsIconic(window_)) return;
  HDC dc = GetDC(window_);
  BitBlt(dc, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, canvas_.Dc(), rect.left,
         rect.top, SRCCOPY);
  ReleaseDC(window_, dc);
}

}  // namespace zarn
