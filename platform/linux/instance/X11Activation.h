// Asking an X11 window manager to bring a window to the front, and ending the desktop's
// start-up feedback for a copy that never shows a window. Both return once the server has
// handled the request, so the copy may end right after.
#pragma once

#include <cstdint>
#include <string>

struct xcb_connection_t;

namespace zarn {

// The X server time a startup id carries ("..._TIME<n>"), or 0 (current time) when none.
std::uint32_t StartupIdTimestamp(const std::string& startupId);

// Sends _NET_ACTIVE_WINDOW for window to the root window. The source is a pager's: the
// user asked to see that window by starting the launcher again.
void RequestActiveWindow(xcb_connection_t* connection, std::uint32_t window, std::uint32_t timestamp);

// Tells the desktop that the start-up it announced with this id is over ("remove").
void EndStartupNotification(xcb_connection_t* connection, const std::string& startupId);

}  // namespace zarn
