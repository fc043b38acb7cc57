#include "ModalScript.h"

namespace {

constexpr UINT kTickMs = 60;
constexpr int kTicksBeforeClosing = 100;

ModalScript* running = nullptr;

INPUT KeyInput(WORD key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT MouseInput(DWORD flags) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  return input;
}

// A move to a point of the primary screen, in the 0..65535 coordinates of absolute moves.
INPUT MoveTo(POINT point) {
  INPUT input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
  input.mi.dx = (point.x * 65535 + GetSystemMetrics(SM_CXSCREEN) / 2) / (GetSystemMetrics(SM_CXSCREEN) - 1);
  input.mi.dy = (point.y * 65535 + GetSystemMetrics(SM_CYSCREEN) / 2) / (GetSystemMetrics(SM_CYSCREEN) - 1);
  return input;
}

}  // namespace

ModalScript::ModalScript(HWND form, std::vector<Step> steps) : form_(form), steps_(std::move(steps)) {
  running = this;
  timer_ = SetTimer(nullptr, 0, kTickMs, &ModalScript::Tick);
}

ModalScript::~ModalScript() {
  KillTimer(nullptr, timer_);
  running = nullptr;
}

void CALLBACK ModalScript::Tick(HWND, UINT, UINT_PTR, DWORD) {
  if (running && !running->running_) running->Next();
}

// A step may run a loop of its own (a click, a menu): it is not entered again meanwhile.
void ModalScript::Next() {
  running_ = true;
  if (GetForegroundWindow() != form_) {
    // Wine, managing the windows itself, may pass the activation on late for a window hidden
    // just before this one showed: the user's answer is to bring the form to the front again.
    SetForegroundWindow(form_);
  } else if (next_ < steps_.size()) {
    steps_[next_++]();
  }
  if (++ticks_ == kTicksBeforeClosing) {
    closedByForce_ = true;
    PostMessageA(form_, WM_CLOSE, 0, 0);
  }
  running_ = false;
}

void PressKey(WORD key, WORD modifier) {
  std::vector<INPUT> inputs;
  if (modifier) inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  if (modifier) inputs.push_back(KeyInput(modifier, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void Click(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  ClickAt(POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2});
}

void ClickAt(POINT point) {
  INPUT inputs[] = {MoveTo(point), MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
  SendInput(3, inputs, sizeof(INPUT));
}

void Drag(POINT from, POINT to) {
  const POINT halfway{(from.x + to.x) / 2, (from.y + to.y) / 2};
  INPUT inputs[] = {MoveTo(from), MouseInput(MOUSEEVENTF_LEFTDOWN), MoveTo(halfway), MoveTo(to),
                    MouseInput(MOUSEEVENTF_LEFTUP)};
  SendInput(5, inputs, sizeof(INPUT));
}

POINT FramePoint(HWND window, LRESULT code) {
  RECT frame{};
  GetWindowRect(window, &frame);
  for (int y = frame.top; y < frame.bottom; ++y) {
    for (int x = frame.right - 1; x > frame.right - 80 && x >= frame.left; --x) {
      if (SendMessageA(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == code) return POINT{x, y};
    }
  }
  return POINT{-1, -1};
}
