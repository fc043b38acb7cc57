#include "platform/win32/ui/Win32Application.h"

#include <windows.h>

#include "platform/win32/ui/Win32AccessibleScreen.h"

namespace zarn {

namespace {

// A quit message taken out of the queue by a wait ends the loop all the same.
bool Dispatch(const MSG& message) {
  if (message.message == WM_QUIT) return false;
  TranslateMessage(&message);
  DispatchMessageA(&message);
  return true;
}

}  // namespace

Win32Application::Win32Application() { InstallWin32Accessibility(); }

void Win32Application::Run() {
  if (terminated_) return;
  running_ = true;
  MSG message;
  while (!terminated_ && GetMessageA(&message, nullptr, 0, 0) > 0) Dispatch(message);
  running_ = false;
}

void Win32Application::ProcessMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (!Dispatch(message)) terminated_ = true;
  }
}

// The thread sleeps in the system until a message arrives or the time is up.
void Win32Application::WaitForEvents(int maxMs) {
  if (maxMs > 0)
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(maxMs), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  ProcessMessages();
}

std::int64_t Win32Application::MonotonicMs() { return static_cast<std::int64_t>(GetTickCount64()); }

// Before the loop runs, the flag alone makes Run return at once: a quit message would also end
// the first modal form shown until then (a fatal message, say) the moment it opens.
void Win32Application::Terminate() {
  if (!terminated_ && running_) PostQuitMessage(0);
  terminated_ = true;
}

void Win32Application::MessageBeep() { ::MessageBeep(MB_OK); }

void Win32Application::ShowInformation(const std::string& caption, const std::string& text) {
  MessageBoxA(GetActiveWindow(), text.c_str(), caption.c_str(), MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
}

// The first monitor is the primary one, whose top-left corner is the desktop's origin.
ScreenGeometry Win32Application::Screen() {
  ScreenGeometry geometry;
  geometry.FirstMonitorWidth = GetSystemMetrics(SM_CXSCREEN);
  geometry.FirstMonitorHeight = GetSystemMetrics(SM_CYSCREEN);
  geometry.ScreenHeight = geometry.FirstMonitorHeight;
  geometry.DesktopWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  geometry.DesktopHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  // The primary monitor without the task bar; left unknown (the whole monitor) if not given.
  RECT workArea{};
  if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0) && workArea.right > workArea.left) {
    geometry.WorkAreaLeft = workArea.left;
    geometry.WorkAreaTop = workArea.top;
    geometry.WorkAreaWidth = workArea.right - workArea.left;
    geometry.WorkAreaHeight = workArea.bottom - workArea.top;
  }
  return geometry;
}

}  // namespace zarn
