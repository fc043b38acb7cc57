#include "platform/win32/instance/Win32InstancePlatform.h"

#include <windows.h>

#include "platform/win32/ui/Win32MainWindow.h"

namespace zarn {

namespace {

constexpr char kClassName[] = "PomeralInstanceControl";

HWND WindowOf(std::uint64_t handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

HWND WindowOf(Form* form) {
  auto* window = dynamic_cast<Win32MainWindow*>(form);
  return window ? window->Handle() : nullptr;
}

// Registered messages reach the window procedure with a number only known at run time.
LRESULT CALLBACK InstanceWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* platform = reinterpret_cast<Win32InstancePlatform*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (platform && message == platform->Message()) {
    platform->Receive(wParam, static_cast<std::uint64_t>(lParam));
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

Win32InstancePlatform::Win32InstancePlatform(Win32InstanceOptions options) : options_(std::move(options)) {}

Win32InstancePlatform::~Win32InstancePlatform() {
  Unhook();
  if (window_) DestroyWindow(WindowOf(window_));
  ReleaseMarker();
}

// A hidden top-level window, not a message-only one: only top-level windows hear a broadcast.
bool Win32InstancePlatform::MakeWindow() {
  if (window_) return true;
  message_ = RegisterWindowMessageA(options_.Name.c_str());
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &InstanceWindowProc;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = kClassName;
  RegisterClassExA(&windowClass);  // fails harmlessly when already registered
  HWND window = CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, options_.Name.c_str(), WS_POPUP, 0, 0, 0, 0, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!window || message_ == 0) return false;
  SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  window_ = reinterpret_cast<std::uintptr_t>(window);
  return true;
}

// Opens or creates in one step, so two copies started at the same instant cannot both be
// first. The mutex lives in the user's session (no "Global\" prefix). A request first lets the
// running copy take the foreground itself: this copy, just started by the user, may hand that
// right on.
HandOverResult Win32InstancePlatform::HandOver(const std::string&, std::chrono::milliseconds wait) {
  MakeWindow();
  HANDLE mutex = CreateMutexA(nullptr, TRUE, options_.Name.c_str());
  if (!mutex) return outcome_ = HandOverResult::Failed;
  mutex_ = mutex;
  owned_ = GetLastError() != ERROR_ALREADY_EXISTS;
  listening_ = true;
  if (owned_) return outcome_ = HandOverResult::NoneRunning;
  if (!window_) return outcome_ = HandOverResult::NoAnswer;  // it cannot ask: it shows itself

  AllowSetForegroundWindow(ASFW_ANY);
  DWORD recipients = BSM_APPLICATIONS;
  waitingForReply_ = true;
  BroadcastSystemMessageA(BSF_POSTMESSAGE | BSF_IGNORECURRENTTASK, &recipients, message_, Win32InstanceRequest,
                          static_cast<LPARAM>(window_));
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(wait.count());
  MSG message;
  for (ULONGLONG now = GetTickCount64(); !replied_ && now < end; now = GetTickCount64()) {
    MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
    while (!replied_ && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  }
  waitingForReply_ = false;
  return outcome_ = replied_ ? HandOverResult::HandedOver : HandOverResult::NoAnswer;
}

bool Win32InstancePlatform::Hook(InstanceReceiver& receiver) {
  if (!MakeWindow()) return false;
  receiver_ = &receiver;
  return true;
}

void Win32InstancePlatform::Unhook() { receiver_ = nullptr; }

void Win32InstancePlatform::ReleaseMarker() {
  if (!mutex_) return;
  if (owned_) ReleaseMutex(mutex_);
  CloseHandle(mutex_);
  mutex_ = nullptr;
  owned_ = listening_ = false;
}

// A request is answered by a copy that shows its window, once it is ready to; the reply names
// its main window. A reply only counts while this copy waits for one.
void Win32InstancePlatform::Receive(std::uint64_t wParam, std::uint64_t lParam) {
  if (wParam == Win32InstanceRequest && listening_ && receiver_ && !waitingForReply_) {
    activated_ = 0;
    receiver_->InstanceWndProc({});
    PostMessageA(WindowOf(lParam), message_, Win32InstanceReply, static_cast<LPARAM>(activated_));
  } else if (wParam == Win32InstanceReply && waitingForReply_) {
    replied_ = true;
  }
}

bool Win32InstancePlatform::IsMinimised(Form& window) { return IsIconic(WindowOf(&window)) != 0; }

void Win32InstancePlatform::Restore(Form& window) { ShowWindow(WindowOf(&window), SW_RESTORE); }

// The running copy takes the foreground the asking copy allowed it: by the time a reply
// reached the asking copy, Windows may have taken that copy's right away.
void Win32InstancePlatform::Activate(Form* window, const std::string&) {
  HWND target = WindowOf(window);
  activated_ = reinterpret_cast<std::uintptr_t>(target);
  if (target) SetForegroundWindow(target);
}

}  // namespace zarn
