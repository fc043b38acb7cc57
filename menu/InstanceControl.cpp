#include "menu/InstanceControl.h"

#include "framework/Application.h"
#include "framework/Form.h"
#include "framework/StartupMessages.h"
#include "menu/InstancePlatform.h"
#include "menu/MainForm.h"

bool ShowMainForm = true;

namespace {

// Answers requests in the running copy and the reply in a new one.
class InstanceHandler final : public InstanceReceiver {
 public:
  void InstanceWndProc(const InstanceMessage& message, InstancePeer from) override;
  void NoAnswer() override;
  void MarkerTaken() override;
};

InstanceHandler Handler;
InstancePlatform* Platform = nullptr;  // the platform the unit started on
bool Hooked = false;
bool MarkerHeld = false;
bool Asked = false;        // this copy sent a request, so a reply is its to act on
bool MainFormDue = false;  // the start-up has come to showing the main window
bool Answered = false;     // the running copy answered this copy's request
std::int32_t InstanceError = 0;
std::string InstanceErrorDetail;

void AnswerRequest(const InstanceMessage& request, InstancePeer from) {
  InstanceMessage reply{InstanceReply, 0, {}};
  if (MainForm) {
    Form& window = MainForm->Window();
    if (Platform->IsMinimised(window)) Platform->Restore(window);
    Platform->ActivateWithToken(window, request.Token);
    reply.Window = Platform->WindowHandle(window);
  }
  Platform->Post(from, reply);
}

void InstanceHandler::InstanceWndProc(const InstanceMessage& message, InstancePeer from) {
  switch (message.Kind) {
    case InstanceRequest:
      AnswerRequest(message, from);
      break;
    case InstanceReply:
      // A reply nobody asked for must not end a running launcher.
      if (!Asked) break;
      Answered = true;
      ReleaseStartupMessages(false);
      Platform->SetForegroundWindow(message.Window);
      TheApplication().Terminate();
      break;
    default:
      break;  // not a step of the handshake
  }
}

// A copy whose request goes unanswered carries on as an ordinary launcher, and becomes the
// copy that later ones find as soon as it can: the launcher the user sees is the one that answers.
void InstanceHandler::NoAnswer() {
  if (!Asked) return;
  Asked = false;
  ShowMainForm = true;
  ReleaseStartupMessages(true);
  if (MainFormDue && MainForm && !TheApplication().Terminated()) MainForm->Window().SetVisible(true);
  Platform->TakeOver();
}

void InstanceHandler::MarkerTaken() { MarkerHeld = true; }

void HookAppWindow() {
  Hooked = Platform->Hook(Handler);
  if (!Hooked) InstanceError |= InstanceErrorHook;
}

// A copy runs: ask it back. This copy goes on starting, with its window hidden, and ends
// when the answer comes.
void SignalFirstInstance() {
  ShowMainForm = false;
  HoldStartupMessages();
  Asked = true;
  Platform->Broadcast({InstanceRequest, 0, Platform->ActivationToken()});
}

// Looking for the marker and creating it is one step, so two copies started at the same
// instant cannot both become the first.
void CreateInstanceMutex() {
  switch (Platform->CreateMarker()) {
    case MarkerResult::Created:
      MarkerHeld = true;
      // The first copy's endpoint is only opened now that it owns the names.
      if (Hooked && !Platform->Listen()) InstanceError |= InstanceErrorHook;
      break;
    case MarkerResult::HeldByAnother:
      SignalFirstInstance();
      break;
    case MarkerResult::Failed:
      InstanceError |= InstanceErrorMarker;
      break;
  }
}

}  // namespace

void CheckSingleInstance() {
  HookAppWindow();
  CreateInstanceMutex();
  if (InstanceError != 0) InstanceErrorDetail = Platform->FailureDetail();
}

std::int32_t GetInstanceError() { return InstanceError; }

std::string GetInstanceErrorDetail() { return InstanceErrorDetail; }

bool HandedOver() { return Answered; }

void ShowMainFormAtStart() {
  MainFormDue = true;
  if (ShowMainForm && MainForm) MainForm->Window().SetVisible(true);
}

void InstanceUnitStart() {
  Answered = false;
  Platform = &TheInstancePlatform();
  CheckSingleInstance();
}

void InstanceUnitEnd() {
  ReleaseStartupMessages(false);
  if (Hooked) Platform->Unhook();
  if (MarkerHeld) Platform->ReleaseMarker();
  Hooked = MarkerHeld = Asked = MainFormDue = false;
  ShowMainForm = true;
  InstanceError = 0;
  InstanceErrorDetail.clear();
  Platform = nullptr;
}
