// Dialogs that every program creates at start-up but few ever show: the system's dialog is made
// at the first call, so that start-up does not wait for windows it may never need. The same on
// every system; Real is the system's dialog, made over an Owner (its parent window).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "dialogs/UserDlg.h"
#include "dialogs/UserInput.h"

namespace zarn {

// Holds a dialog of type Real, made on first use over owner.
template <typename Real, typename Owner>
class LazyDialog {
 public:
  explicit LazyDialog(Owner owner) : owner_(owner) {}

  Real& Get() {
    if (!real_) real_ = std::make_unique<Real>(owner_);
    return *real_;
  }
  const Real& Get() const { return const_cast<LazyDialog*>(this)->Get(); }
  bool Made() const { return real_ != nullptr; }

 private:
  Owner owner_;
  std::unique_ptr<Real> real_;
};

template <typename Real, typename Owner>
class LazyBerthInputOf final : public TBerthInput {
 public:
  explicit LazyBerthInputOf(Owner owner) : dialog_(owner) {}
  Real& Dialog() { return dialog_.Get(); }
  bool Made() const { return dialog_.Made(); }

  int Left() const override { return dialog_.Get().Left(); }
  int Top() const override { return dialog_.Get().Top(); }
  void SetLeft(int left) override { Dialog().SetLeft(left); }
  void SetTop(int top) override { Dialog().SetTop(top); }
  void SetCaption(const std::string& caption) override { Dialog().SetCaption(caption); }
  void SetPrompt(const std::string& prompt) override { Dialog().SetPrompt(prompt); }
  int Width() const override { return dialog_.Get().Width(); }
  int Height() const override { return dialog_.Get().Height(); }
  void SetItems(const std::vector<std::string>& items) override { Dialog().SetItems(items); }
  std::vector<std::string> Items() const override { return dialog_.Get().Items(); }
  std::string Text() const override { return dialog_.Get().Text(); }
  void SetText(const std::string& text) override { Dialog().SetText(text); }
  int ShowModal() override { return Dialog().ShowModal(); }

 private:
  LazyDialog<Real, Owner> dialog_;
};

template <typename Real, typename Owner>
class LazyQueryDialogOf final : public TQueryDialog {
 public:
  explicit LazyQueryDialogOf(Owner owner) : dialog_(owner) {}
  Real& Dialog() { return dialog_.Get(); }
  bool Made() const { return dialog_.Made(); }

  int Left() const override { return dialog_.Get().Left(); }
  int Top() const override { return dialog_.Get().Top(); }
  void SetLeft(int left) override { Dialog().SetLeft(left); }
  void SetTop(int top) override { Dialog().SetTop(top); }
  int Width() const override { return dialog_.Get().Width(); }
  int Height() const override { return dialog_.Get().Height(); }
  int ClientWidth() const override { return dialog_.Get().ClientWidth(); }
  int ClientHeight() const override { return dialog_.Get().ClientHeight(); }
  void SetClientSize(int width, int height) override { Dialog().SetClientSize(width, height); }
  void SetCaption(const std::string& caption) override { Dialog().SetCaption(caption); }
  void SetPrompt(const std::string& prompt) override { Dialog().SetPrompt(prompt); }
  void SetLeftCaption(const std::string& caption) override { Dialog().SetLeftCaption(caption); }
  void SetRightCaption(const std::string& caption) override { Dialog().SetRightCaption(caption); }
  int ShowModal() override { return Dialog().ShowModal(); }

 private:
  LazyDialog<Real, Owner> dialog_;
};

}  // namespace zarn
