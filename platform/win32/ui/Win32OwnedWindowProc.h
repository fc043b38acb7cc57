// The window procedure of a window that belongs to an object: CreateWindowEx is given the
// object, which is kept with the window from its first message on; once the object holds the
// window's handle, every message goes to its Dispatch. The owner makes this its friend.
#pragma once

#include <windows.h>

namespace zarn {

template <typename Owner>
LRESULT CALLBACK OwnedWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!self || !self->window_) return DefWindowProcA(window, message, wParam, lParam);
  return self->Dispatch(message, wParam, lParam);
}

// Registers, until it succeeds, the class of a form whose windows belong to Owner: the dialog
// face colour and the arrow cursor.
template <typename Owner>
void RegisterOwnedFormClass(const char* className) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &OwnedWindowProc<Owner>;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  registered = RegisterClassExA(&windowClass) != 0;
}

}  // namespace zarn
