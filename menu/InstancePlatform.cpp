#include "menu/InstancePlatform.h"

namespace {

// Until the program installs the real platform, every copy is a first copy that hears nothing.
class Alone final : public InstancePlatform {
 public:
  bool Hook(InstanceReceiver&) override { return true; }
  void Unhook() override {}
  MarkerResult CreateMarker() override { return MarkerResult::Created; }
  void ReleaseMarker() override {}
  bool Listen() override { return true; }
  void Broadcast(const InstanceMessage&) override {}
  void TakeOver() override {}
  void Post(InstancePeer, const InstanceMessage&) override {}
  std::uint64_t WindowHandle(Form&) override { return 0; }
  bool IsMinimised(Form&) override { return false; }
  void Restore(Form&) override {}
  void ActivateWithToken(Form&, const std::string&) override {}
  void SetForegroundWindow(std::uint64_t) override {}
  std::string ActivationToken() override { return {}; }
};

Alone alone;
InstancePlatform* installed = &alone;

}  // namespace

InstancePlatform& TheInstancePlatform() { return *installed; }
void InstallInstancePlatform(InstancePlatform* platform) { installed = platform ? platform : &alone; }
