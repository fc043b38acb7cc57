#include "platform/win32/instance/Win32InstancePlatform.h"

#include <windows.h>

#include "platform/win32/ui/Win32MainWindow.h"

namespace {

constexpr char kClassName[] = "PomeralInstanceControl";
constexpr UINT_PTR kReplyTimer = 1;
// Posted by the take-over thread once it owns the mutex.
constexpr UINT kMarkerFreed = WM_APP + 1;

HWND WindowOf(std::uint64_t handle) { return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(handle)); }

HWND WindowOf(Form& form) {
  auto* window = dynamic_cast<Win32MainWindow*>(&form);
  return window ? window->Handle() : nullptr;
}

// Registered messages reach the window procedure with a number only known at run time.
LRESULT CALLBACK InstanceWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* platform = reinterpret_cast<Win32InstancePlatform*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (platform && message == WM_TIMER && wParam == kReplyTimer) {
    platform->ReplyTimedOut();
    return 0;
  }
  if (platform && message == kMarkerFreed) {
    platform->MarkerFreed();
    return 0;
  }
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
  ReleaseMarker();
}

// A hidden top-level window, not a message-only one: only top-level windows hear a broadcast.
bool Win32InstancePlatform::Hook(InstanceReceiver& receiver) {
  receiver_ = &receiver;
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

void Win32InstancePlatform::Unhook() {
  if (!window_) return;
  HWND window = WindowOf(window_);
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
  window_ = 0;
  receiver_ = nullptr;
}

// Opens or creates in one step, so two copies started at the same instant cannot both be first.
// The mutex lives in the user's session (no "Global\" prefix). Its creator owns it, so that a
// copy taking over can wait for it.
MarkerResult Win32InstancePlatform::CreateMarker() {
  if (mutex_ || owner_.joinable()) return MarkerResult::HeldByAnother;
  HANDLE mutex = CreateMutexA(nullptr, TRUE, options_.Name.c_str());
  if (!mutex) return MarkerResult::Failed;
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return MarkerResult::HeldByAnother;
  }
  mutex_ = mutex;
  return MarkerResult::Created;
}

void Win32InstancePlatform::ReleaseMarker() {
  if (owner_.joinable()) {
    // The thread that owns the mutex releases it, whether it got it yet or not.
    SetEvent(stopOwner_);
    owner_.join();
    CloseHandle(stopOwner_);
    stopOwner_ = nullptr;
  } else if (mutex_) {
    ReleaseMutex(mutex_);
    CloseHandle(mutex_);
  }
  mutex_ = nullptr;
  listening_ = false;
}

void Win32InstancePlatform::TakeOver() {
  if (!window_ || mutex_ || owner_.joinable()) return;
  stopOwner_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE mutex = CreateMutexA(nullptr, FALSE, options_.Name.c_str());
  if (!stopOwner_ || !mutex) {
    if (mutex) CloseHandle(mutex);
    if (stopOwner_) CloseHandle(stopOwner_);
    stopOwner_ = nullptr;
    return;
  }
  HWND window = WindowOf(window_);
  HANDLE stop = stopOwner_;
  owner_ = std::thread([window, mutex, stop] {
    // An abandoned mutex (its copy ended without releasing it) is owned all the same.
    HANDLE waits[] = {stop, mutex};
    const DWORD woken = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
    if (woken == WAIT_OBJECT_0 + 1 || woken == WAIT_ABANDONED_0 + 1) {
      PostMessageA(window, kMarkerFreed, 0, 0);
      // Owned until this copy releases the marker: a mutex is owned by a thread, not a process.
      WaitForSingleObject(stop, INFINITE);
      ReleaseMutex(mutex);
    }
    CloseHandle(mutex);
  });
}

void Win32InstancePlatform::MarkerFreed() {
  if (!owner_.joinable()) return;
  Listen();
  if (receiver_) receiver_->MarkerTaken();
}

// Only the copy that holds the marker answers requests: a later copy still starting does not.
bool Win32InstancePlatform::Listen() {
  listening_ = window_ != 0;
  return listening_;
}

// Posted to every application's top-level windows but this copy's own. A request first lets
// the running copy take the foreground itself: this copy, just started by the user, may hand
// that right on, while by the time the reply comes it may have lost it.
void Win32InstancePlatform::Broadcast(const InstanceMessage& message) {
  if (message.Kind == InstanceRequest) AllowSetForegroundWindow(ASFW_ANY);
  DWORD recipients = BSM_APPLICATIONS;
  const long sent = BroadcastSystemMessageA(BSF_POSTMESSAGE | BSF_IGNORECURRENTTASK, &recipients, message_,
                                            message.Kind, static_cast<LPARAM>(window_));
  if (sent <= 0 && receiver_) {
    receiver_->NoAnswer();
    return;
  }
  waitingForReply_ = true;
  SetTimer(WindowOf(window_), kReplyTimer, options_.ReplyTimeoutMs, nullptr);
}

// The reply names the running copy's main window, which takes the foreground the asking copy
// allowed it: the asking copy's own SetForegroundWindow, when the reply reaches it, may come
// after Windows has taken that copy's right away, and a covered window would stay behind.
void Win32InstancePlatform::Post(InstancePeer to, const InstanceMessage& message) {
  if (message.Kind == InstanceReply) SetForegroundWindow(message.Window);
  PostMessageA(WindowOf(to), message_, message.Kind, static_cast<LPARAM>(message.Window));
}

void Win32InstancePlatform::Receive(std::uint64_t wParam, std::uint64_t lParam) {
  if (!receiver_) return;
  if (wParam == InstanceRequest && !listening_) return;
  if (wParam == InstanceReply) {
    if (!waitingForReply_) return;
    waitingForReply_ = false;
    KillTimer(WindowOf(window_), kReplyTimer);
  }
  InstanceMessage message{static_cast<std::uint32_t>(wParam), 0, {}};
  if (wParam == InstanceReply) message.Window = lParam;
  receiver_->InstanceWndProc(message, wParam == InstanceRequest ? lParam : 0);
}

void Win32InstancePlatform::ReplyTimedOut() {
  KillTimer(WindowOf(window_), kReplyTimer);
  if (!waitingForReply_) return;
  waitingForReply_ = false;
  if (receiver_) receiver_->NoAnswer();
}

std::uint64_t Win32InstancePlatform::WindowHandle(Form& window) {
  return reinterpret_cast<std::uintptr_t>(WindowOf(window));
}

bool Win32InstancePlatform::IsMinimised(Form& window) { return IsIconic(WindowOf(window)) != 0; }

void Win32InstancePlatform::Restore(Form& window) { ShowWindow(WindowOf(window), SW_RESTORE); }

// The new copy was just started by the user, so Windows lets it hand the foreground on.
void Win32InstancePlatform::SetForegroundWindow(std::uint64_t window) {
  HWND target = WindowOf(window);
  if (target) ::SetForegroundWindow(target);
}
