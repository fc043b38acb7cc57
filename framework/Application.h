// The toolkit's application object: events, time, screen geometry and the standard dialogs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zarn {

struct ScreenGeometry {
  int FirstMonitorWidth = 0;
  int FirstMonitorHeight = 0;
  int ScreenHeight = 0;  // height of the primary screen
  int DesktopWidth = 0;  // the whole virtual desktop
  int DesktopHeight = 0;
  // The first monitor's area that windows may use (without panels); width 0: not known,
  // the whole monitor.
  int WorkAreaLeft = 0;
  int WorkAreaTop = 0;
  int WorkAreaWidth = 0;
  int WorkAreaHeight = 0;
};

class Application {
 public:
  virtual ~Application() = default;

  // Handles every pending event once and returns.
  virtual void ProcessMessages() = 0;
  // Waits until events arrive or maxMs have passed, handling what arrives;
  // it must not spin: the thread sleeps while nothing happens.
  virtual void WaitForEvents(int maxMs) = 0;
  // A monotonic clock in milliseconds.
  virtual std::int64_t MonotonicMs() = 0;

  // Asks the event loop to end, at once and without asking anyone.
  virtual void Terminate() = 0;
  // Asks to leave the way the main window's close box does: in a simulation its CanClose is
  // asked first (the "save before leaving?" question), and only a yes ends the program.
  // Usable from any handler; from inside a wait or a modal form the request is kept and acted
  // on as soon as the running handler has returned. Without a simulation it is Terminate.
  void RequestClose();
  virtual bool Terminated() const = 0;

  virtual void MessageBeep() = 0;
  // The standard modal information box with one OK button, centred on the screen.
  virtual void ShowInformation(const std::string& caption, const std::string& text) = 0;

  virtual ScreenGeometry Screen() = 0;
};

// The application object in use; the program installs the real one at start.
Application& TheApplication();
void InstallApplication(Application* application);
// The host that runs a simulation installs its own way of leaving for RequestClose; null
// restores Terminate.
void InstallCloseRequestHandler(std::function<void()> handler);

}  // namespace zarn
