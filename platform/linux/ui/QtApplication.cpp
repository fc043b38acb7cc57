#include "platform/linux/ui/QtApplication.h"

#include <algorithm>
#include <chrono>

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "platform/linux/ui/QtAccessibleScreen.h"
#include "platform/linux/ui/Win1252.h"

namespace zarn {

void PrepareQtPlatform() {
  if (!qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  // The window opens where ZARN.INI places it, which Wayland does not let a program do: in a
  // Wayland session the launcher runs through XWayland, natively only where that is missing,
  // unless the user has chosen a platform.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

QtApplication::QtApplication() {
  QApplication::setQuitOnLastWindowClosed(false);
  InstallQtAccessibility();
}

namespace {

// Makes the application known to assistive technology once a window is shown: connecting to
// the accessibility bus takes a while, and a copy that ends without a window never needs it.
class AccessibleWhenShown final : public QObject {
 public:
  AccessibleWhenShown() {
    const auto windows = QGuiApplication::topLevelWindows();
    if (std::any_of(windows.begin(), windows.end(), [](const QWindow* w) { return w->isVisible(); })) Connect();
    else qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched->isWindowType()) Connect();
    return false;
  }

 private:
  void Connect() {
    if (connected_) return;
    connected_ = true;
    qApp->removeEventFilter(this);
    QAccessible::setRootObject(qApp);
  }
  bool connected_ = false;
};

}  // namespace

// QApplication::exec would connect the accessibility bus first, shown window or not.
void QtApplication::Run() {
  if (terminated_) return;
  running_ = true;
  AccessibleWhenShown accessible;
  QCoreApplication::exec();
  running_ = false;
}

void QtApplication::ProcessMessages() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// The timer is the event that ends the wait when nothing else arrives.
void QtApplication::WaitForEvents(int maxMs) {
  if (maxMs <= 0) {
    ProcessMessages();
    return;
  }
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.setTimerType(Qt::PreciseTimer);
  deadline.start(maxMs);
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

std::int64_t QtApplication::MonotonicMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Before the loop runs, the flag alone makes Run return at once: Qt's own exit would
// also end every modal form shown until then (a fatal message, say) the moment it opens.
void QtApplication::Terminate() {
  terminated_ = true;
  if (running_) QCoreApplication::exit(0);
}

void QtApplication::MessageBeep() { QApplication::beep(); }

void QtApplication::ShowInformation(const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Information, FromWindows1252(caption), FromWindows1252(text), QMessageBox::Ok);
  box.exec();
}

ScreenGeometry QtApplication::Screen() {
  ScreenGeometry geometry;
  const auto screens = QGuiApplication::screens();
  if (screens.isEmpty()) return geometry;
  const QRect first = screens.front()->geometry();
  const QScreen* primary = QGuiApplication::primaryScreen();
  const QRect desktop = primary->virtualGeometry();
  geometry.FirstMonitorWidth = first.width();
  geometry.FirstMonitorHeight = first.height();
  geometry.ScreenHeight = primary->geometry().height();
  geometry.DesktopWidth = desktop.width();
  geometry.DesktopHeight = desktop.height();
  const QRect workArea = screens.front()->availableGeometry();
  geometry.WorkAreaLeft = workArea.left();
  geometry.WorkAreaTop = workArea.top();
  geometry.WorkAreaWidth = workArea.width();
  geometry.WorkAreaHeight = workArea.height();
  return geometry;
}

}  // namespace zarn
