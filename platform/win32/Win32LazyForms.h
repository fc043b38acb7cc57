// Dialogs that every program creates at start-up but few ever show: the window and its
// controls are made at the first call, so that start-up does not wait for them.
#pragma once

#include <memory>

#include <windows.h>

#include "platform/win32/Win32BerthInput.h"
#include "platform/win32/Win32QueryDialog.h"

// Holds a dialog of type Real, made on first use over owner.
template <typename Real>
class Win32LazyDialog {
 public:
  // Only stores the handle; no window is made here.
  explicit Win32LazyDialog(HWND owner) : owner_(owner) {}

  // The first call constructs Real over owner_, and later calls return that same object, so the
  // reference holds as long as this holder lives. If the constructor throws, real_ stays empty and
  // the next call tries again.
  Real& Get() {
    if (!real_) real_ = std::make_unique<Real>(owner_);
    return *real_;
  }
  // A const reader may be the first to need the dialog, so constness is cast away to let it be
  // made. The holder itself must therefore not be a const object.
  const Real& Get() const { return const_cast<Win32LazyDialog*>(this)->Get(); }
  bool Made() const { return real_ != nullptr; }

 private:
  // Not used until the first Get(), so the window must still exist then.
  HWND owner_;
  std::unique_ptr<Real> real_;
};

// Each override forwards to the one dialog held in dialog_. Even a getter or SetCaption() makes
// the window, so code that must not cause that asks Made() first.
class Win32LazyQueryDialog final : public TQueryDialog {
 public:
  explicit Win32LazyQueryDialog(HWND owner) : dialog_(owner) {}
  Win32QueryDialog& Dialog() { return dialog_.Get(); }
  bool Made() const { return dialog_.Made(); }

  // The const overrides go through dialog_.Get() because Dialog() is not const.
  int Left() const override { return dialog_.Get().Left(); }
  int Top() const override { return dialog_.Get().Top(); }
  void SetLeft(int left) override { Dialog().SetLeft(left); }
  void SetTop(int top) override { Dialog().SetTop(top); }
  int ClientWidth() const override { return dialog_.Get().ClientWidth(); }
  int ClientHeight() const override { return dialog_.Get().ClientHeight(); }
  void SetClientSize(int width, int height) override { Dialog().SetClientSize(width, height); }
  void SetCaption(const std::string& caption) override { Dialog().SetCaption(caption); }
  void SetPrompt(const std::string& prompt) override { Dialog().SetPrompt(prompt); }
  void SetLeftCaption(const std::string& caption) override { Dialog().SetLeftCaption(caption); }
  void SetRightCaption(const std::string& caption) override { Dialog().SetRightCaption(caption); }
  int ShowModal() override { return Dialog().ShowModal(); }

 private:
  Win32LazyDialog<Win32QueryDialog> dialog_;
};

// SetItems() and SetText() are not saved up for later: they make the dialog at once and write to
// it, and Items() and Text() read back from it.
class Win32LazyBerthInput final : public TBerthInput {
 public:
  explicit Win32LazyBerthInput(HWND owner) : dialog_(owner) {}
  Win32BerthInput& Dialog() { return dialog_.Get(); }
  bool Made() const { return dialog_.Made(); }

  int Left() const override { return dialog_.Get().Left(); }
  int Top() const override { return dialog_.Get().Top(); }
  void SetLeft(int left) override { Dialog().SetLeft(left); }
  void SetTop(int top) override { Dialog().SetTop(top); }
  void SetItems(const std::vector<std::string>& items) override { Dialog().SetItems(items); }
  std::vector<std::string> Items() const override { return dialog_.Get().Items(); }
  std::string Text() const override { return dialog_.Get().Text(); }
  void SetText(const std::string& text) override { Dialog().SetText(text); }
  int ShowModal() override { return Dialog().ShowModal(); }

 private:
  Win32LazyDialog<Win32BerthInput> dialog_;
};
