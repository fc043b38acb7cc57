/*
 * Runs the application object's event loop, waiting, message box and screen query against a real
 * Qt. Calls that block, such as Run and ShowInformation, are answered by timers set beforehand,
 * which fire once the loop inside the call is running. Each test builds its own application
 * object, so a Terminate in one must not reach into the next. The last test covers the choice of
 * platform, made through environment variables that it puts back afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>

#include "platform/linux/ui/QtApplication.h"

using namespace zarn;

namespace {

TEST(QtApplication, TerminateBeforeRunMakesRunReturnAtOnce) {
  QtApplication application;
  bool loopRan = false;
  // Should Run enter the loop after all, this ends it rather than hang the test.
  QObject guard;
  // Tied to the local guard object, so the timer dies with the test instead of firing into a later
  // one.
  QTimer::singleShot(2000, &guard, [&] {
    loopRan = true;
    QCoreApplication::exit(0);
  });
  application.Terminate();
  application.Run();
  EXPECT_TRUE(application.Terminated());
  EXPECT_FALSE(loopRan);
  // Handles whatever is still queued while this application object exists.
  QCoreApplication::processEvents();
}

TEST(QtApplication, ModalFormsStillWorkAfterAnEarlyTerminate) {
  QtApplication application;
  // Ending the program early must not make later modal loops return at once: the form has to be
  // visible when the timer fires 20 ms into exec().
  application.Terminate();
  QDialog form;
  bool shown = false;
  QTimer::singleShot(20, &form, [&] {
    shown = form.isVisible();
    form.close();
  });
  form.exec();
  EXPECT_TRUE(shown);
}

TEST(QtApplication, TerminateEndsARunningLoop) {
  QtApplication application;
  // With a delay of 0 it still waits for an event loop, so Terminate is called from inside Run and
  // not before it.
  QTimer::singleShot(0, [&] { application.Terminate(); });
  application.Run();
  EXPECT_TRUE(application.Terminated());
}

TEST(QtApplication, WaitForEventsWaitsUntilItsDeadlineWhenNothingHappens) {
  QtApplication application;
  // Clears events left from before, which would otherwise cut the first wait short.
  QCoreApplication::processEvents();
  const auto start = application.MonotonicMs();
  int calls = 0;
  while (application.MonotonicMs() - start < 40) {
    // May return early when an event arrives, hence the loop around it. Returning at once each
    // time would push the count far above 5 within 40 ms.
    application.WaitForEvents(40);
    ++calls;
  }
  // Sleeping, not spinning: one wait, or a few when stray events arrive.
  EXPECT_LE(calls, 5);
}

TEST(QtApplication, WaitForEventsHandlesWhatArrives) {
  QtApplication application;
  bool handled = false;
  // Due after 5 ms, long before the 1000 ms wait is over, so the wait has to handle it. The 5000
  // ms bound keeps a failure from hanging the test.
  QTimer::singleShot(5, [&] { handled = true; });
  const auto start = application.MonotonicMs();
  while (!handled && application.MonotonicMs() - start < 5000) application.WaitForEvents(1000);
  EXPECT_TRUE(handled);
}

TEST(QtApplication, ShowInformationIsAnInformationBoxWithOneOk) {
  QtApplication application;
  QString text, title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  qsizetype buttons = 0;
  // Runs inside the box's own loop. Everything is copied out before the click on OK, since that
  // ends the box and lets ShowInformation return.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    title = box->windowTitle();
    icon = box->icon();
    buttons = box->buttons().size();
    box->button(QMessageBox::Ok)->click();
  });
  application.ShowInformation("Information", "Press OK to continue..");
  EXPECT_EQ(title, "Information");
  EXPECT_EQ(text, "Press OK to continue..");
  EXPECT_EQ(icon, QMessageBox::Information);
  EXPECT_EQ(buttons, 1);
}

TEST(QtApplication, ScreenDescribesTheDisplay) {
  QtApplication application;
  const ScreenGeometry screen = application.Screen();
  EXPECT_GT(screen.FirstMonitorWidth, 0);
  EXPECT_GT(screen.FirstMonitorHeight, 0);
  EXPECT_EQ(screen.ScreenHeight, screen.FirstMonitorHeight);
  // With several monitors the desktop is larger than the first one, so only a lower bound holds
  // here.
  EXPECT_GE(screen.DesktopWidth, screen.FirstMonitorWidth);
  EXPECT_GE(screen.DesktopHeight, screen.FirstMonitorHeight);
}

}  // namespace

// The platform Qt is asked for: XWayland in a Wayland session, unless the user chose one.
TEST(QtApplication, PrepareChoosesXWaylandInAWaylandSessionOnly) {
  // A null QByteArray means the variable was not set, as opposed to set but empty; the restoring
  // at the end relies on that difference.
  const QByteArray savedPlatform = qgetenv("QT_QPA_PLATFORM"), savedWayland = qgetenv("WAYLAND_DISPLAY");
  struct Case {
    const char* platform;  // nullptr: not set
    const char* wayland;
    const char* expected;
  };
  // The list "xcb;wayland" makes Qt try xcb first and fall back to wayland. It is expected only
  // where no platform was set and a Wayland display is named; a platform already chosen stays as
  // it is, and with neither the variable stays unset.
  const Case cases[] = {
      {nullptr, "wayland-0", "xcb;wayland"},
      {nullptr, nullptr, nullptr},
      {"wayland", "wayland-0", "wayland"},
      {"offscreen", nullptr, "offscreen"},
  };
  for (const Case& c : cases) {
    c.platform ? qputenv("QT_QPA_PLATFORM", c.platform) : qunsetenv("QT_QPA_PLATFORM");
    c.wayland ? qputenv("WAYLAND_DISPLAY", c.wayland) : qunsetenv("WAYLAND_DISPLAY");
    PrepareQtPlatform();
    if (c.expected) {
      EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), c.expected);
    } else {
      EXPECT_FALSE(qEnvironmentVariableIsSet("QT_QPA_PLATFORM"));
    }
  }
  savedPlatform.isNull() ? qunsetenv("QT_QPA_PLATFORM") : qputenv("QT_QPA_PLATFORM", savedPlatform);
  savedWayland.isNull() ? qunsetenv("WAYLAND_DISPLAY") : qputenv("WAYLAND_DISPLAY", savedWayland);
}
