/*
 * Checks that loading a saved game is all or nothing. The fixture saves three objects into one
 * stream and loads them back through LoadStates, which reads the records in order and then asks
 * the simulation's check. Each test sets one game, saves it, plays on to a different one and
 * loads; comparing the saved bytes before and after shows whether the game was replaced whole or
 * left alone.
 */
#include <gtest/gtest.h>

#include "SystemFixture.h"
#include "framework/StateLoad.h"
#include "framework/StateObjects.h"
#include "framework/Stream.h"
#include "tonegen/RtlRandom.h"
#include "framework/SystemInternals.h"

using namespace zarn;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A small game: the system object, a section and a train's booked time.
class StateLoad : public SystemFixture {
 protected:
  // Save and Load must use the same objects in the same order. System takes 3511 bytes, so the
  // section starts at 3511 and the booked time at 3516.
  StateObjectList Objects() { return {system.get(), &section, &booked}; }
  Bytes Save() {
    TMemoryStream stream;
    SaveStates(Objects(), stream);
    return stream.Bytes();
  }
  // Derives the fields from the minute, so that two games differ: 400 gives tick 1, not paused and
  // time 430, while 555 gives tick 2, paused and time 585.
  void Play(int minute) {
    system->SetClock(minute);
    SystemInternals::SavedLines(*system)[0] = "Played to " + std::to_string(minute);
    section.SetTick(minute % 7);
    section.SetPaused(minute % 2 == 1);
    booked.SetTimeValue(static_cast<std::uint32_t>(minute + 30));
    booked.SetTimeFlag(static_cast<std::uint8_t>(minute % 5));
  }
  // The simulation's check: a booked time before the clock is not a game.
  std::string Check() {
    // An empty text accepts the game, any other refuses it and becomes the error's message. The
    // check reads the live objects, so the loaded values are already in place when it runs and
    // must be taken back on refusal.
    ++checks;
    if (booked.TimeValue() < static_cast<std::uint32_t>(system->Clock()))
      return "the booked time " + std::to_string(booked.TimeValue()) + " lies before the clock";
    return {};
  }
  void Load(const Bytes& bytes) {
    TMemoryStream stream(bytes);
    LoadStates(Objects(), stream, [this] { return Check(); });
  }

  TTSect section;
  TTrTime booked;
  int checks = 0;
};

TEST_F(StateLoad, AGoodSaveComesBackWholeAndRestartsTheLongDelay) {
  Play(400);
  const Bytes saved = Save();
  ASSERT_EQ(saved.size(), 3511u + 5 + 5);
  Play(555);
  SystemInternals::LongDelayTicks(*system) = 0;
  Load(saved);
  EXPECT_EQ(Save(), saved);
  EXPECT_EQ(system->Clock(), 400);
  EXPECT_EQ(booked.TimeValue(), 430u);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(SystemInternals::LongDelayTicks(*system), 4 * system->TickValue());
}

// Whatever is wrong, the running game stays as it was, byte for byte, with its random
// generator and its long delay, and the message names what was wrong.
TEST_F(StateLoad, ABadSaveLeavesTheGameAsItWasAndSaysWhy) {
  Play(400);
  const Bytes good = Save();
  Bytes refused = good;
  // The time is stored lowest byte first; with the other three bytes zeroed, 430 becomes 1.
  refused[3516] = 1;  // the booked time, 1, before the clock at 400
  for (int k = 1; k < 4; ++k) refused[3516 + k] = 0;
  const struct {
    const char* name;
    Bytes bytes;
    const char* message;
    int checks;
  } cases[] = {
      {"cut in the section", Bytes(good.begin(), good.begin() + 3513),
       "record 2 of 3 (TTSect) could not be read: Stream read error: TTSect record is 5 bytes, 3 missing", 0},
      {"cut in the system object", Bytes(good.begin(), good.begin() + 100), "record 1 of 3 (TSystem)", 0},
      {"empty", Bytes(), "record 1 of 3 (TSystem)", 0},
      {"too long", [&] { Bytes b = good; b.insert(b.end(), 7, 0); return b; }(),
       "7 bytes follow the last record, record 3 of 3 (TTrTime)", 0},
      {"refused by the check", refused, "the booked time 1 lies before the clock", 1},
  };
  for (const auto& c : cases) {
    // The running game is set afresh for each case, so one failed load cannot hide behind another.
    Play(555);
    SystemInternals::LongDelayTicks(*system) = 3;
    RandSeed() = 0x1234;
    const Bytes running = Save();
    checks = 0;
    try {
      Load(c.bytes);
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const EStateLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
    }
    EXPECT_EQ(Save(), running) << c.name;
    EXPECT_EQ(SystemInternals::LongDelayTicks(*system), 3) << c.name;
    EXPECT_EQ(RandSeed(), 0x1234u) << c.name;
    EXPECT_EQ(checks, c.checks) << c.name;
  }
}

TEST_F(StateLoad, ACheckThatThrowsStillLeavesTheGameAsItWas) {
  Play(400);
  const Bytes good = Save();
  Play(555);
  const Bytes running = Save();
  TMemoryStream stream(good);
  // The check throws once the records have been read, so the rollback must also happen when an
  // exception passes through.
  EXPECT_THROW(LoadStates(Objects(), stream, []() -> std::string { throw EZarnError("check failed"); }), EZarnError);
  EXPECT_EQ(Save(), running);
}

}  // namespace
