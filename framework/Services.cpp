// The installed platform services, with silent stand-ins until the program installs real ones.
#include <chrono>

#include "framework/Application.h"
#include "framework/Speaker.h"

namespace zarn {

namespace {

// Does nothing visible, but it does remember Terminate, so a loop that polls Terminated still
// ends.
class NoApplication final : public Application {
 public:
  void ProcessMessages() override {}
  void WaitForEvents(int) override {}
  std::int64_t MonotonicMs() override {
    using namespace std::chrono;
    // steady_clock does not jump when the system time is set, so differences between two readings
    // stay valid.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  }
  void Terminate() override { terminated_ = true; }
  bool Terminated() const override { return terminated_; }
  void MessageBeep() override {}
  void ShowInformation(const std::string&, const std::string&) override {}
  ScreenGeometry Screen() override { return {}; }

 private:
  bool terminated_ = false;
};

class NoBeeper final : public Beeper {
 public:
  void Beep(int, int) override {}
};

class NoPorts final : public SpeakerPorts {
 public:
  std::uint8_t In(std::uint16_t) override { return 0; }
  void Out(std::uint16_t, std::uint8_t) override {}
};

NoApplication noApplication;
NoBeeper noBeeper;
NoPorts noPorts;
Application* application = &noApplication;
std::function<void()> closeRequestHandler;
Beeper* beeper = &noBeeper;
SpeakerPorts* ports = &noPorts;

}  // namespace

Application& TheApplication() { return *application; }
void InstallApplication(Application* a) { application = a ? a : &noApplication; }
void InstallCloseRequestHandler(std::function<void()> handler) { closeRequestHandler = std::move(handler); }

// An installed handler takes the place of Terminate, so the program goes on running unless the
// handler ends it. Installing an empty handler brings the direct Terminate back.
void Application::RequestClose() {
  if (closeRequestHandler) closeRequestHandler();
  else Terminate();
}
Beeper& TheBeeper() { return *beeper; }
// The beeper stays the caller's and must outlive its installation.
void InstallBeeper(Beeper* b) { beeper = b ? b : &noBeeper; }
SpeakerPorts& TheSpeakerPorts() { return *ports; }
void InstallSpeakerPorts(SpeakerPorts* p) { ports = p ? p : &noPorts; }

}  // namespace zarn
