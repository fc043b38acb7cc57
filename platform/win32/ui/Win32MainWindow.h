// The main window: a fixed-size black window whose client area is the cell screen.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <windows.h>

#include "framework/Form.h"
#include "platform/win32/ui/Win32Canvas.h"
#include "platform/win32/ui/Win32Framed.h"
#include "platform/win32/ui/Win32OwnedWindowProc.h"

namespace zarn {

class Win32MainWindow final : public Win32Framed<Form> {
 public:
  Win32MainWindow();
  ~Win32MainWindow() override;
  Win32MainWindow(const Win32MainWindow&) = delete;
  Win32MainWindow& operator=(const Win32MainWindow&) = delete;

  HWND Handle() const { return window_; }
  Win32Canvas& Canvas() { return canvas_; }
  // Told when the user closes the window.
  void SetOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
  // Asked before the window closes at the user's request; false keeps it open.
  void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }

  void SetEvents(FormEvents* events) override { events_ = events; }
  zarn::Canvas& GetCanvas() override { return canvas_; }

  int ClientWidth() const override { return clientWidth_; }
  int ClientHeight() const override { return clientHeight_; }
  void SetClientWidth(int width) override { ApplyClientSize(width, clientHeight_); }
  void SetClientHeight(int height) override { ApplyClientSize(clientWidth_, height); }
  void SetWidthLimits(int minWidth, int maxWidth) override;
  RECT Frame() const override;
  void MoveTo(int left, int top) override;

  bool Visible() const override { return IsWindowVisible(window_) != 0; }
  void SetVisible(bool visible) override;
  // The caption is Windows-1252, shown as such whatever the system's code page.
  void SetCaption(const std::string& caption) override;
  // Wide text shown after the caption: what the 8-bit caption cannot hold.
  void SetCaptionSuffix(std::wstring suffix);
  void SetFocus() override;
  void Repaint() override;
  void Update() override;

 private:
  HWND FramedWindow() const override { return window_; }
  friend LRESULT CALLBACK OwnedWindowProc<Win32MainWindow>(HWND, UINT, WPARAM, LPARAM);
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void OnMouseDown(int button, LPARAM lParam);
  void OnKeyDown(WPARAM key, LPARAM lParam);
  void OnChar(WPARAM code);
  void OnClose();

  void ApplyClientSize(int width, int height);
  void EraseAndPaint();
  void Present(const RECT& rect);

  HWND window_ = nullptr;
  Win32Canvas canvas_;
  FormEvents* events_ = nullptr;
  std::function<void()> onClose_;
  std::function<bool()> closeQuery_;
  std::string caption_;
  std::wstring captionSuffix_;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  int minOuterWidth_ = 0;  // 0: no limit
  int maxOuterWidth_ = 0;
  bool painting_ = false;
  std::optional<RECT> pendingFrame_;  // where the hidden window goes once shown
};

// The outer size of a window of these styles around a client area of the given size.
SIZE FrameSizeFor(int clientWidth, int clientHeight, DWORD style, DWORD exStyle);

}  // namespace zarn
