// The least a Windows program does to show a painted window in the ZARN font: the yardstick
// against which pomeral.exe's start-up is measured under Wine (tools/measure_windows_startup.sh).
// Usage: bare_win32_window FONT_FILE
#include <windows.h>

namespace {

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      // BeginPaint also validates the update region; without it Windows would keep sending
      // WM_PAINT.
      HDC dc = BeginPaint(window, &paint);
      // The window class has no background brush, so the background must be painted here.
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      // A negative height asks for 16 pixels of character height, not cell height.
      HFONT font = CreateFontA(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                               CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, FIXED_PITCH | FF_MODERN, "ZARN");
      HGDIOBJ old = SelectObject(dc, font);
      SetTextColor(dc, RGB(0xA3, 0xA3, 0xA3));
      SetBkColor(dc, RGB(0, 0, 0));
      ExtTextOutA(dc, 10, 4, ETO_OPAQUE, nullptr, "ZARN", 4, nullptr);
      // A font must not be deleted while it is selected into a device context.
      SelectObject(dc, old);
      DeleteObject(font);
      EndPaint(window, &paint);
      return 0;
    }
    // The quit message makes GetMessageA return 0, which ends the loop in main.
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  // FR_PRIVATE keeps the font to this process and drops it at exit. It must be loaded before the
  // first paint asks for it by name.
  if (argc > 1) AddFontResourceExA(argv[1], FR_PRIVATE, nullptr);
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "bare";
  RegisterClassA(&windowClass);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  // This is the client area; the call below widens it by the borders and caption, which can make
  // left and top negative, hence the subtractions for the window's size.
  RECT frame{0, 0, 1100, 570};
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = CreateWindowExA(0, "bare", "bare", style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, windowClass.hInstance, nullptr);
  ShowWindow(window, SW_SHOWNORMAL);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
