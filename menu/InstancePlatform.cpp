#include "menu/InstancePlatform.h"

using namespace zarn;

namespace {

// Until the program installs the real platform, every copy is a first copy that hears nothing.
class Alone final : public InstancePlatform {
 public:
  HandOverResult Outcome() override { return HandOverResult::NoneRunning; }
  bool Hook(InstanceReceiver&) override { return true; }
  void Unhook() override {}
  bool IsMinimised(Form&) override { return false; }
  void Restore(Form&) override {}
  void Activate(Form*, const std::string&) override {}
};

Alone alone;
InstancePlatform* installed = &alone;

}  // namespace

InstancePlatform& TheInstancePlatform() { return *installed; }
void InstallInstancePlatform(InstancePlatform* platform) { installed = platform ? platform : &alone; }
