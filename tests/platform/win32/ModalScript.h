// Drives a form shown modally as a user would: steps run one per tick of a thread timer
// inside the form's own modal loop; keys and clicks go through SendInput to whatever has the
// keyboard or lies under the pointer.
#pragma once

#include <functional>
#include <vector>

#include <windows.h>

class ModalScript {
 public:
  using Step = std::function<void()>;

  // form: closed with WM_CLOSE if it is still open some seconds after it showed, so that a
  // form that ignores its keys fails its test instead of hanging it.
  ModalScript(HWND form, std::vector<Step> steps);
  ~ModalScript();
  ModalScript(const ModalScript&) = delete;
  ModalScript& operator=(const ModalScript&) = delete;

  // How many steps ran before the form closed; every one, if it closed after the last.
  std::size_t StepsRun() const { return next_; }
  std::size_t Steps() const { return steps_.size(); }
  bool ClosedByForce() const { return closedByForce_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
  void Next();

  HWND form_;
  std::vector<Step> steps_;
  std::size_t next_ = 0;
  int ticks_ = 0;
  bool running_ = false;
  bool closedByForce_ = false;
  UINT_PTR timer_ = 0;
};

// A key pressed and released, with Shift or Alt (VK_SHIFT, VK_MENU) held if given.
void PressKey(WORD key, WORD modifier = 0);
// A left click in the middle of a window, or at a point of the screen.
void Click(HWND window);
void ClickAt(POINT point);
// The left button pressed at one point, moved to another and released there, in one go, so
// that a loop of the system's own (moving, sizing) takes it all.
void Drag(POINT from, POINT to);
// A point of the window's frame where it answers WM_NCHITTEST with code (HTCLOSE, HTRIGHT,
// ...), looked for from its right edge inwards; {-1, -1} where there is none.
POINT FramePoint(HWND window, LRESULT code);

inline ModalScript::Step Key(WORD key, WORD modifier = 0) {
  return [key, modifier] { PressKey(key, modifier); };
}
