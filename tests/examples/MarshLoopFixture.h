// A Marsh Loop game on a system object drawn on a recording form, and moves that play it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FakeApplication.h"
#include "FakeForm.h"
#include "LoopLine.h"
#include "framework/System.h"
#include "platform/linux/file/PosixFileSystem.h"

namespace zarn {

class MarshLoopFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallApplication(&app);
    InstallFileSystem(&files);  // saves go to real files
    system = std::make_unique<TSystem>(form, 0, 0, marsh::kTicksPerMinute, 110, 30, false, false, false);
    TheSystem = system.get();
    system->ResetSystem();
    system->SetCellFont(12);
    game = std::make_unique<marsh::LoopLine>(*system);
    game->NewGame();
  }
  void TearDown() override {
    game.reset();
    TheSystem = nullptr;
    system.reset();
    InstallFileSystem(nullptr);
    InstallApplication(nullptr);
  }

  // Ticks until the condition holds; fails the test after limit ticks.
  std::vector<marsh::Event> TickUntil(const std::function<bool()>& done, int limit = 2000) {
    std::vector<marsh::Event> events;
    for (int i = 0; i < limit && !done(); ++i) {
      auto more = game->Tick();
      events.insert(events.end(), more.begin(), more.end());
    }
    EXPECT_TRUE(done()) << "not reached in " << limit << " ticks";
    return events;
  }
  void TickMinutes(int minutes) {
    for (int i = 0; i < minutes * marsh::kTicksPerMinute; ++i) game->Tick();
  }
  marsh::TrainState StateOf(int train) const { return game->StateOf(train); }
  // Offered, described and away when its booked time comes.
  void Dispatch(int train, marsh::Signal starter) {
    TickUntil([&] { return StateOf(train) == marsh::TrainState::Offered; });
    ASSERT_TRUE(game->Describe(train, game->Train(train).Code).Done);
    TickUntil([&] { return game->Clock() >= static_cast<int>(game->State().Times[train].TimeValue()); });
    const marsh::Outcome away = game->ClearSignal(starter);
    ASSERT_TRUE(away.Done) << away.Message;
  }

  FakeApplication app;
  PosixFileSystem files;
  FakeForm form;
  std::unique_ptr<TSystem> system;
  std::unique_ptr<marsh::LoopLine> game;
};

// Trains by their place in the timetable.
inline constexpr int kU11 = 0, kD21 = 1, kD22 = 2, kU12 = 3;

}  // namespace zarn
