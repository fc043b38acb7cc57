// Recording fakes of the framework's dialogs: each counts the live instances of its kind
// and remembers its owner and what it was given.
#pragma once

#include <string>
#include <vector>

#include "dialogs/ModalResult.h"
#include "dialogs/UserDlg.h"
#include "dialogs/UserInput.h"

namespace zarn {

// Neither dialog here opens a window: setters store into public fields, getters read them back,
// and ShowModal returns Answer at once. A test therefore sets Answer, and any text to be entered,
// before the code under test shows the dialog, and can read the captions, prompts and positions
// while the dialog still lives. The owner is only kept as a pointer, so this declaration of Form
// is enough.
class Form;

template <typename Kind>
struct LiveCount {
  // Each Kind gets its own instance of the template, so the two dialogs are counted apart.
  static inline int Live = 0;
  LiveCount() { ++Live; }
  // A copy is destroyed like any other object, so it must be counted too; the implicit copy
  // constructor would skip the increment and leave Live one too low.
  LiveCount(const LiveCount&) { ++Live; }
  ~LiveCount() { --Live; }
};

struct FakeBerthInput : TBerthInput, LiveCount<FakeBerthInput> {
  explicit FakeBerthInput(Form* owner = nullptr) : Owner(owner) {}
  int Left() const override { return LeftPos; }
  int Top() const override { return TopPos; }
  void SetLeft(int left) override { LeftPos = left; }
  void SetTop(int top) override { TopPos = top; }
  void SetCaption(const std::string& caption) override { Caption = caption; }
  void SetPrompt(const std::string& prompt) override { Prompt = prompt; }
  int Width() const override { return 158; }
  int Height() const override { return 132; }
  void SetItems(const std::vector<std::string>& items) override { List = items; }
  std::vector<std::string> Items() const override { return List; }
  std::string Text() const override { return Field; }
  void SetText(const std::string& text) override { Field = text; }
  int ShowModal() override { return Answer; }

  Form* Owner;
  int LeftPos = 1203, TopPos = 416;
  std::vector<std::string> List;
  std::string Caption = "Input ";
  std::string Prompt;
  std::string Field;
  // ShowModal does not touch Field, so the caller reads back the text last set, whether by the
  // test or by its own SetText.
  int Answer = mrOk;
};

struct FakeQueryDialog : TQueryDialog, LiveCount<FakeQueryDialog> {
  explicit FakeQueryDialog(Form* owner = nullptr) : Owner(owner) {}
  int Left() const override { return LeftPos; }
  int Top() const override { return TopPos; }
  void SetLeft(int left) override { LeftPos = left; }
  void SetTop(int top) override { TopPos = top; }
  // The frame adds 6 pixels across and 25 down.
  int Width() const override { return ClientW + 6; }
  // Follows SetClientSize: the default client area of 179 by 116 gives 185 by 141 outside.
  int Height() const override { return ClientH + 25; }
  int ClientWidth() const override { return ClientW; }
  int ClientHeight() const override { return ClientH; }
  void SetClientSize(int width, int height) override { ClientW = width, ClientH = height; }
  void SetCaption(const std::string& caption) override { Caption = caption; }
  void SetPrompt(const std::string& prompt) override { Prompt = prompt; }
  void SetLeftCaption(const std::string& caption) override { LeftCaption = caption; }
  void SetRightCaption(const std::string& caption) override { RightCaption = caption; }
  int ShowModal() override { return Answer; }

  Form* Owner;
  int LeftPos = 1101, TopPos = 409, ClientW = 179, ClientH = 116;
  std::string Caption = "ZARN Query", Prompt = "lblPrompt", LeftCaption, RightCaption;
  int Answer = mrOk;
};

}  // namespace zarn
