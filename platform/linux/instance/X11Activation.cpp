#include "platform/linux/instance/X11Activation.h"

#include <charconv>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

#include "platform/linux/ui/XcbAtom.h"

namespace zarn {

namespace {

constexpr std::uint32_t SourcePager = 2;

xcb_window_t RootWindow(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

void SendToRoot(xcb_connection_t* connection, const xcb_client_message_event_t& event, std::uint32_t mask) {
  xcb_send_event(connection, 0, RootWindow(connection), mask, reinterpret_cast<const char*>(&event));
}

// The startup notification protocol's own quoting: a backslash before a blank, quote or backslash.
std::string Quoted(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\' || c == ' ') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

// Sends what is queued and waits until the server has handled it. The copy that sends these
// ends at once, and a server that sees a connection close drops what it had not read yet.
void Deliver(xcb_connection_t* connection) {
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace

std::uint32_t StartupIdTimestamp(const std::string& startupId) {
  const auto at = startupId.rfind("_TIME");
  if (at == std::string::npos) return 0;
  const char* begin = startupId.data() + at + 5;
  const char* end = startupId.data() + startupId.size();
  std::uint32_t time = 0;
  const auto [stop, error] = std::from_chars(begin, end, time);
  return (error == std::errc() && stop == end) ? time : 0;
}

void RequestActiveWindow(xcb_connection_t* connection, std::uint32_t window, std::uint32_t timestamp) {
  if (!connection || window == 0) return;
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = InternAtom(connection, "_NET_ACTIVE_WINDOW");
  event.data.data32[0] = SourcePager;
  event.data.data32[1] = timestamp;
  event.data.data32[2] = XCB_WINDOW_NONE;
  SendToRoot(connection, event, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
  Deliver(connection);
}

// The message goes out in 20-byte pieces, the first of type _NET_STARTUP_INFO_BEGIN, from a
// window of this client's own, and ends with a zero byte.
void EndStartupNotification(xcb_connection_t* connection, const std::string& startupId) {
  if (!connection || startupId.empty()) return;
  const std::string text = "remove: ID=" + Quoted(startupId);
  const xcb_window_t sender = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, sender, RootWindow(connection), -100, -100, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const xcb_atom_t begin = InternAtom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = InternAtom(connection, "_NET_STARTUP_INFO");
  const std::size_t length = text.size() + 1;  // with the terminating zero
  for (std::size_t offset = 0; offset < length; offset += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = sender;
    event.type = offset == 0 ? begin : more;
    const std::size_t piece = std::min<std::size_t>(20, length - offset);
    std::memcpy(event.data.data8, text.c_str() + offset, piece);
    SendToRoot(connection, event, XCB_EVENT_MASK_PROPERTY_CHANGE);
  }
  xcb_destroy_window(connection, sender);
  Deliver(connection);
}

}  // namespace zarn
