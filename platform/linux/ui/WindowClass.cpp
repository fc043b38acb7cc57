#include "platform/linux/ui/WindowClass.h"

#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

namespace zarn {

namespace {

// Qt names the class after the program file and the application's name; this filter writes
// the property again as soon as Qt has made a window, before it is mapped and seen.
class WindowClassFilter final : public QObject {
 public:
  WindowClassFilter(QObject* parent, QByteArray property) : QObject(parent), property_(std::move(property)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::PlatformSurface &&
        static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() == QPlatformSurfaceEvent::SurfaceCreated) {
      if (auto* window = qobject_cast<QWindow*>(watched); window && window->isTopLevel()) Apply(*window);
    }
    return false;
  }

 private:
  void Apply(const QWindow& window) const {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                        XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, static_cast<std::uint32_t>(property_.size()),
                        property_.constData());
  }

  QByteArray property_;  // "instance\0class\0", as ICCCM lays it out
};

}  // namespace

void SetWindowClass(const std::string& instance, const std::string& className) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  QByteArray property;
  property.append(instance.data(), static_cast<qsizetype>(instance.size())).append('\0');
  property.append(className.data(), static_cast<qsizetype>(className.size())).append('\0');
  qApp->installEventFilter(new WindowClassFilter(qApp, std::move(property)));
}

}  // namespace zarn
