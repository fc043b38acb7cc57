/*
 * Writes a top-level window's Motif hints through Qt's own xcb connection, replacing what was
 * there. Without an X11 connection, for a child widget, or when the atom cannot be had, it leaves
 * everything as it is.
 */
#include "platform/linux/ui/FrameHints.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

#include "platform/linux/ui/XcbAtom.h"

namespace zarn {

namespace {

// The Motif window manager hints: flags, functions, decorations, input mode, status.
constexpr std::uint32_t kHintsFunctions = 1, kHintsDecorations = 2;
constexpr std::uint32_t kFunctionResize = 2, kFunctionMove = 4, kFunctionClose = 32;
constexpr std::uint32_t kDecorBorder = 2, kDecorResizeHandle = 4, kDecorTitle = 8, kDecorMenu = 16;

}  // namespace

void SetFrameFunctions(QWidget& window, bool sizeable) {
  // The offscreen platform answers for X11 too, without a connection.
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || !window.isWindow()) return;
  // winId() creates the native window if there is none yet, so this works before the first show.
  const auto id = static_cast<xcb_window_t>(window.winId());
  // A sizeable form gets functions 2 + 4 + 32 = 38 and decorations 2 + 4 + 8 + 16 = 30; a fixed
  // one gets 36 and 26.
  const std::array<std::uint32_t, 5> hints = {
      kHintsFunctions | kHintsDecorations,
      kFunctionMove | kFunctionClose | (sizeable ? kFunctionResize : 0),
      kDecorBorder | kDecorTitle | kDecorMenu | (sizeable ? kDecorResizeHandle : 0),
      0,
      0,
  };
  const xcb_atom_t atom = InternAtom(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, atom, 32, hints.size(), hints.data());
  xcb_flush(connection);
}

}  // namespace zarn
