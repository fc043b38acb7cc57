// A message form that records what it was given when shown and can act while it is up.
// Install with InstallUserMsgFactory([](Form&) { return std::make_unique<RecordingMsg>(); }).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/UserMsg.h"
#include "framework/System.h"
#include "framework/UserMessages.h"

namespace zarn {

struct RecordingMsg : TZARNUserMsg {
  struct Shown {
    std::string Caption, Title, Text;
    int Left, Top;
    bool WaitingUser, MessageShowing, FormHeld;
  };
  // Static, so the records outlive the form the factory made; they also carry over between tests
  // until cleared.
  static inline std::vector<Shown> Log;
  static inline std::function<void()> WhileShown;

  int L = 0, T = 0;
  std::string Caption, Title, Text;
  int Left() const override { return L; }
  int Top() const override { return T; }
  void SetLeft(int v) override { L = v; }
  void SetTop(int v) override { T = v; }
  int Width() const override { return 291; }
  int Height() const override { return 241; }
  void SetCaption(const std::string& c) override { Caption = c; }
  void SetTitle(const std::string& t) override { Title = t; }
  void SetMessageText(const std::string& t) override { Text = t; }
  void ShowModal() override {
    // WaitingUser is recorded as false when there is no system object. FormHeld tells whether the
    // global ZARNUserMsg pointed at this very form while it was up.
    Log.push_back({Caption, Title, Text, L, T, TheSystem && TheSystem->WaitingUser(), MessageShowing, ZARNUserMsg == this});
    if (WhileShown) {
      // The action is taken out before it runs, so it serves one message only: a message shown
      // from inside it does not run it again, and it may set a new action for the next.
      auto action = std::exchange(WhileShown, nullptr);
      action();
    }
  }
};

}  // namespace zarn
