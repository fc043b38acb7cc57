/*
 * Checks the record in which a system saves its state, by saving to and loading from streams in
 * memory. Populate gives a system distinctive values, Save returns the record as bytes, and Fresh
 * builds a second system to load them into. The tests then compare byte offsets, getters or two
 * saved records. State that is not in the record, such as the long delay's count, is reached
 * through SystemInternals. A last test covers the globals that the unit's end empties.
 */
#include <gtest/gtest.h>

#include "LimitedStream.h"
#include "SystemFixture.h"
#include "dialogs/UserInput.h"
#include "framework/ProgramValues.h"
#include "framework/StateObjects.h"
#include "framework/StateRecord.h"
#include "framework/Stream.h"
#include "framework/ZarnBaseUnit.h"
#include "framework/SystemInternals.h"

using namespace zarn;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads four bytes as a little-endian signed number: 78 56 34 12 gives 0x12345678, and F9 FF FF FF
// gives -7. The top byte is widened to unsigned first, because shifting a byte such as 0xCA by 24
// would not fit in a signed int.
std::int32_t At32(const Bytes& b, std::size_t at) {
  return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24);
}

class SystemState : public SystemFixture {
 protected:
  // Every streamed field away from its reset value; the end of the window before its start.
  void Populate(TSystem& s) {
    s.SetStateFlag(true);
    // The first argument comes back as StateValueB and the second as StateValueA. With 250, 260
    // and -7 all different, two fields swapped in the record would show.
    s.SetStateValues(-7, 250);
    s.SetStateValueAInitial(260);
    s.SetStateValueC(0x12345678);
    s.SetForceLongDelay(true);
    s.SetTimeWindow(20, 15, 6, 45);
    s.SetTick(3);  // after the window, which restarts the count
    // Also after the window, which sets the clock to its own start. 2500 lies apart from both the
    // start (2655) and the end (1845).
    s.SetClock(2500);
    s.SetLineMark(0xCAFEF00D);
    for (std::size_t k = 0; k < s.SavedLines().size(); ++k) SystemInternals::SavedLines(s)[k] = "Line " + std::to_string(k);
    // The last line is filled to its full 150 characters, with a byte above 0x7F. The check for an
    // empty list is needed because back() has no meaning there, and the timetable variant has no
    // lines.
    if (!s.SavedLines().empty()) SystemInternals::SavedLines(s).back() = std::string(150, '\xE9');
  }
  Bytes Save(TSystem& s) {
    TMemoryStream stream;
    s.SaveState(stream);
    return stream.Bytes();
  }
  std::unique_ptr<TSystem> Fresh(int rows = 30, bool wtt = false) {
    // With 4 as its tick value and 110 columns, it matches the fixture's system, so a record from
    // one fits the other when rows and variant agree too.
    auto s = std::make_unique<TSystem>(otherForm, 0, 0, 4, 110, rows, false, false, wtt);
    s->ResetSystem();
    return s;
  }
  FakeForm otherForm;
};

// The fixed fields take 38 bytes and each of the 23 lines takes 151, a length byte and 150
// characters: 38 + 23 * 151 = 3511.
TEST_F(SystemState, ThirtyRowsSaveAs3511BytesWithTheEndBeforeTheStart) {
  Populate(*system);
  const Bytes bytes = Save(*system);
  // Stops the test on a wrong size, since the checks below index into the bytes.
  ASSERT_EQ(bytes.size(), 3511u);
  EXPECT_EQ(At32(bytes, 0), 3);
  EXPECT_EQ(bytes[4], 1);
  EXPECT_EQ(At32(bytes, 5), 250);
  EXPECT_EQ(At32(bytes, 9), 260);
  EXPECT_EQ(At32(bytes, 13), 0x12345678);
  EXPECT_EQ(At32(bytes, 17), -7);
  EXPECT_EQ(bytes[21], 1);
  EXPECT_EQ(At32(bytes, 22), 2500);
  // The end comes first in the record: 6:45 is 1845 at offset 26, and 20:15 is 2655 at offset 30.
  EXPECT_EQ(At32(bytes, 26), ClockMinutes(6, 45));
  EXPECT_EQ(At32(bytes, 30), ClockMinutes(20, 15));
  EXPECT_EQ(static_cast<std::uint32_t>(At32(bytes, 34)), 0xCAFEF00Du);
  // Line 1: its length, its text, then zeros to the end of its 151 bytes.
  const std::size_t line1 = 38 + 151;
  EXPECT_EQ(bytes[line1], 6);
  EXPECT_EQ(std::string(bytes.begin() + line1 + 1, bytes.begin() + line1 + 7), "Line 1");
  EXPECT_EQ(Bytes(bytes.begin() + line1 + 7, bytes.begin() + line1 + 151), Bytes(144, 0));
  EXPECT_EQ(bytes[38 + 22 * 151], 150);
}

TEST_F(SystemState, LoadRestoresEveryFieldAndRestartsTheLongDelay) {
  Populate(*system);
  const Bytes bytes = Save(*system);
  auto loaded = Fresh();
  // Cleared first, so that the 16 ticks expected below (4 times a tick value of 4) can come only
  // from the load.
  SystemInternals::LongDelayTicks(*loaded) = 0;
  TMemoryStream stream(bytes);
  loaded->LoadState(stream);
  EXPECT_EQ(loaded->Tick(), 3);
  EXPECT_TRUE(loaded->StateFlag());
  EXPECT_EQ(loaded->StateValueA(), 250);
  EXPECT_EQ(loaded->StateValueAInitial(), 260);
  EXPECT_EQ(loaded->StateValueB(), -7);
  EXPECT_EQ(loaded->StateValueC(), 0x12345678);
  EXPECT_TRUE(loaded->ForceLongDelay());
  EXPECT_EQ(loaded->Clock(), 2500);
  EXPECT_EQ(loaded->StartTime(), ClockMinutes(20, 15));
  EXPECT_EQ(loaded->EndTime(), ClockMinutes(6, 45));
  EXPECT_EQ(loaded->LineMark(), 0xCAFEF00Du);
  EXPECT_EQ(loaded->SavedLines(), system->SavedLines());
  EXPECT_EQ(SystemInternals::LongDelayTicks(*loaded), 4 * loaded->TickValue());
  // The load must consume exactly its own record, so that anything stored behind it could be read
  // next.
  EXPECT_EQ(stream.Position(), 3511u);
}

TEST_F(SystemState, LengthByteAboveTheCapacityLoadsTheFirst150Characters) {
  Bytes bytes = Save(*system);
  bytes[38] = 200;
  for (std::size_t i = 0; i < 150; ++i) bytes[39 + i] = static_cast<std::uint8_t>('a' + i % 26);
  TMemoryStream stream(bytes);
  system->LoadState(stream);
  ASSERT_EQ(system->SavedLines()[0].size(), 150u);
  EXPECT_EQ(system->SavedLines()[0].substr(0, 3), "abc");
  EXPECT_EQ(system->SavedLines()[1], "");
}

TEST_F(SystemState, TimetableVariantStreamsNoLines) {
  auto wtt = Fresh(30, true);
  Populate(*wtt);  // has no lines to fill
  const Bytes bytes = Save(*wtt);
  EXPECT_EQ(bytes.size(), 38u);
  auto loaded = Fresh(30, true);
  TMemoryStream stream(bytes);
  loaded->LoadState(stream);
  // Saving again compares the whole fixed part at once, without a getter for each field.
  EXPECT_EQ(Save(*loaded), bytes);
}

TEST_F(SystemState, LineLongerThanItsCapacityIsCutWhenSaved) {
  // Set through SystemInternals because SetSavedLine would cut the text itself; here the cut has
  // to happen in SaveState.
  SystemInternals::SavedLines(*system)[0] = std::string(160, 'x');
  const Bytes bytes = Save(*system);
  EXPECT_EQ(bytes.size(), 3511u);
  EXPECT_EQ(bytes[38], 150);
}

TEST_F(SystemState, SavedLineIsKeptToItsCapacityAndOnlyWhereALineIs) {
  // 22 is the last of the 23 lines, so 23 is the first index refused.
  system->SetSavedLine(22, std::string(160, 'x'));
  EXPECT_EQ(system->SavedLines()[22], std::string(150, 'x'));
  EXPECT_THROW(system->SetSavedLine(23, "one too many"), EZarnError);
}

TEST_F(SystemState, TruncatedRecordLeavesTheSystemAsItWas) {
  Populate(*system);
  const Bytes before = Save(*system);
  // The long delay's count is not in the record, so comparing saved bytes cannot show a change to
  // it. The value 1 would become 16 if a failed load restarted it.
  SystemInternals::LongDelayTicks(*system) = 1;
  // Nothing at all, one byte short of the fixed part, the fixed part without its lines, and one
  // byte short of the whole. The last two fail late, so fields already read must not have been
  // applied.
  for (const std::size_t length : {std::size_t{0}, std::size_t{37}, std::size_t{38}, std::size_t{3510}}) {
    // The filler 0x11 differs from the populated values, so a field taken from it would change the
    // saved bytes.
    TMemoryStream stream(Bytes(length, 0x11));
    EXPECT_THROW(system->LoadState(stream), EStreamReadError) << length;
    EXPECT_EQ(Save(*system), before) << length;
    EXPECT_EQ(SystemInternals::LongDelayTicks(*system), 1) << length;
  }
}

TEST_F(SystemState, SaveReportsAFullStream) {
  // Room for the 38 fixed bytes but not for the first line, which would end at byte 189.
  LimitedStream stream(100);
  EXPECT_THROW(system->SaveState(stream), EStreamWriteError);
}

class ZarnBaseUnit : public ::testing::Test {};

TEST_F(ZarnBaseUnit, EndForgetsTheFormsAndEmptiesTheUnitsValues) {
  // Not a real form: the unit end must not touch what it points to.
  BerthInput = reinterpret_cast<TBerthInput*>(0x10);
  // Unlike BerthInput, SpareObject owns what it holds, so emptying it destroys a real object.
  SpareObject = std::make_unique<TTick>();
  SpareText = "spare";
  ProgramDir = "/opt/zarn/";
  ProgramName = "POMERAL";
  ZarnBaseUnitEnd();
  EXPECT_EQ(BerthInput, nullptr);
  EXPECT_EQ(SpareObject, nullptr);
  EXPECT_EQ(SpareText, "");
  EXPECT_EQ(ProgramDir, "");
  EXPECT_EQ(ProgramName, "");
  ZarnBaseUnitEnd();  // again, with nothing left to undo
  EXPECT_EQ(BerthInput, nullptr);
}

}  // namespace
