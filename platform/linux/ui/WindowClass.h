// The X11 window class that desktops match a running window to its menu entry by.
#pragma once

#include <string>

namespace zarn {

// From now on every top-level window of the program gets WM_CLASS (instance, className)
// when it is created, whatever the program file or a link to it is called and whatever the
// application's title. Needs the QApplication; on other platforms than X11 it does nothing.
void SetWindowClass(const std::string& instance, const std::string& className);

}  // namespace zarn
