// Where a form's controls stand, in its client pixels, and what font they were given.
#pragma once

#include <ostream>

#include <windows.h>

#include "dialogs/Anchors.h"

namespace zarn {

inline ControlRect RectInClient(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

inline LOGFONTA FontOf(HWND control) {
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

inline std::ostream& operator<<(std::ostream& out, const ControlRect& r) {
  return out << r.Left << "," << r.Top << " " << r.Width << "x" << r.Height;
}

}  // namespace zarn
