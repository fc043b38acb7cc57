#include "menu/InstanceControl.h"

#include "framework/Form.h"
#include "menu/InstancePlatform.h"
#include "menu/MainForm.h"

using namespace zarn;

namespace {

// Answers the requests of later copies in the running copy.
class InstanceHandler final : public InstanceReceiver {
 public:
  void InstanceWndProc(const std::string& token) override;
};

InstanceHandler Handler;
InstancePlatform* Platform = nullptr;  // the platform the unit started on
bool Hooked = false;
std::int32_t InstanceError = 0;
std::string InstanceErrorDetail;

// The running copy comes back to the user itself. Before its window shows (while a start-up
// error's message is up, say) there is nothing to bring forward, but the asking copy's
// start-up feedback still ends.
void InstanceHandler::InstanceWndProc(const std::string& token) {
  Form* window = MainForm && MainForm->Window().Visible() ? &MainForm->Window() : nullptr;
  if (window && Platform->IsMinimised(*window)) Platform->Restore(*window);
  Platform->Activate(window, token);
}

void HookAppWindow() {
  Hooked = Platform->Hook(Handler);
  if (!Hooked) InstanceError |= InstanceErrorHook;
}

// The marker was taken, or found held, in one step by the hand-over, before the toolkit was
// loaded: two copies started at the same instant cannot both become the first.
void CreateInstanceMutex() {
  if (Platform->Outcome() == HandOverResult::Failed) InstanceError |= InstanceErrorMarker;
}

}  // namespace

void CheckSingleInstance() {
  HookAppWindow();
  CreateInstanceMutex();
  if (InstanceError != 0) InstanceErrorDetail = Platform->FailureDetail();
}

std::int32_t GetInstanceError() { return InstanceError; }

std::string GetInstanceErrorDetail() { return InstanceErrorDetail; }

void ShowMainFormAtStart() {
  if (MainForm) MainForm->Window().SetVisible(true);
}

void InstanceUnitStart() {
  Platform = &TheInstancePlatform();
  CheckSingleInstance();
}

void InstanceUnitEnd() {
  if (Hooked) Platform->Unhook();
  Hooked = false;
  InstanceError = 0;
  InstanceErrorDetail.clear();
  Platform = nullptr;
}
