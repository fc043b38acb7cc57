// A kit form's place and size are its window's outer frame: the six accessors every form
// interface asks for, over the window's frame and a move of it.
#pragma once

#include <windows.h>

namespace zarn {

template <typename Interface>
class Win32Framed : public Interface {
 public:
  int Left() const override { return Frame().left; }
  int Top() const override { return Frame().top; }
  void SetLeft(int left) override { MoveTo(left, Top()); }
  void SetTop(int top) override { MoveTo(Left(), top); }
  int Width() const override { return Frame().right - Frame().left; }
  int Height() const override { return Frame().bottom - Frame().top; }

  // The outer frame in screen pixels.
  virtual RECT Frame() const {
    RECT rect{};
    GetWindowRect(FramedWindow(), &rect);
    return rect;
  }
  virtual void MoveTo(int left, int top) {
    SetWindowPos(FramedWindow(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

 protected:
  virtual HWND FramedWindow() const = 0;
};

}  // namespace zarn
