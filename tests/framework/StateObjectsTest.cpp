/*
 * Checks the small state objects, the bytes they save and the registry that creates them by class
 * name. A table pairs each class, its fields set, with the exact bytes expected, and several tests
 * run over it: a round trip, streams cut at each length, and a stream too small to save into. The
 * expected bytes are written out by hand, so a change made alike to saving and loading would still
 * be noticed. RegisterStateClasses must run before a class is looked up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

#include "LimitedStream.h"
#include "framework/StateClasses.h"
#include "framework/StateObjects.h"
#include "framework/StateRecord.h"
#include "framework/Stream.h"
#include "framework/SimCollection.h"
#include "framework/StateLoad.h"
#include "tonegen/Component.h"

using namespace zarn;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Saved(TZarnClass& object) {
  TMemoryStream stream;
  object.SaveState(stream);
  return stream.Bytes();
}

TEST(StateObjects, PausedSectionNeitherCountsNorFires) {
  TTSect section;
  // A tick of 1 is the last step before firing: running, it goes to 0 and CountDown returns true;
  // paused, it returns false and stays at 1.
  section.SetTick(1);
  section.SetPaused(true);
  EXPECT_FALSE(section.CountDown());
  EXPECT_EQ(section.Tick(), 1);
  section.SetPaused(false);
  EXPECT_TRUE(section.CountDown());
  EXPECT_EQ(section.Tick(), 0);
}

TEST(StateObjects, ClearHoldClearsItsSlotAndSlotZeroTheCount) {
  for (const std::uint8_t index : {0, 1}) {
    TLocoHold hold;
    hold.SetTick(7);
    // The slots get different values, 10 and 11, 20 and 21, so clearing the wrong one would show.
    for (int i : {0, 1}) {
      hold.SetHoldValue(i, 10 + i);
      hold.SetHoldFlag(i, static_cast<std::uint8_t>(20 + i));
    }
    hold.ClearHold(index);
    const int other = 1 - index;
    EXPECT_EQ(hold.HoldValue(index), 0);
    EXPECT_EQ(hold.HoldFlag(index), 0);
    EXPECT_EQ(hold.HoldValue(other), 10 + other);
    EXPECT_EQ(hold.HoldFlag(other), 20 + other);
    // The count belongs to the whole hold, yet it goes only with slot 0; clearing slot 1 leaves
    // the 7.
    EXPECT_EQ(hold.Tick(), index == 0 ? 0 : 7) << int(index);
  }
  TLocoHold hold;
  EXPECT_THROW(hold.ClearHold(2), EZarnError);
}

// Each class with its fields set, and the bytes it writes.
struct Fixture {
  const char* name;
  // A function and not an object, so that each test gets a fresh one that it may change.
  std::function<std::unique_ptr<TZarnClass>()> make;
  Bytes bytes;
};

// Numbers take four bytes, lowest first, and flags one byte, with no padding between them: -2 is
// FE FF FF FF and 0x100 is 00 01 00 00. TLocoHold writes its tick, both values and then both
// flags, 14 bytes in all. Saved games depend on these layouts, so changing one makes older saves
// unreadable.
std::vector<Fixture> Fixtures() {
  return {
      {"TTick",
       [] {
         auto t = std::make_unique<TTick>();
         t->SetTick(-2);
         return t;
       },
       {0xFE, 0xFF, 0xFF, 0xFF}},
      {"TTSect",
       [] {
         auto t = std::make_unique<TTSect>();
         t->SetTick(0x01020304);
         t->SetPaused(true);
         return t;
       },
       {0x04, 0x03, 0x02, 0x01, 0x01}},
      {"TLocoHold",
       [] {
         auto t = std::make_unique<TLocoHold>();
         t->SetTick(5);
         t->SetHoldValue(0, -1);
         t->SetHoldValue(1, 0x100);
         t->SetHoldFlag(0, 0xAB);
         t->SetHoldFlag(1, 0x01);
         return t;
       },
       {5, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0, 0, 0xAB, 0x01}},
      {"TDistance",  // the third value comes first
       [] {
         auto t = std::make_unique<TDistance>();
         t->SetDistValues(1, 2, 3);
         return t;
       },
       {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
      {"TTrTime",
       [] {
         auto t = std::make_unique<TTrTime>();
         t->SetTimeValue(0xDEADBEEF);
         t->SetTimeFlag(9);
         return t;
       },
       {0xEF, 0xBE, 0xAD, 0xDE, 9}},
  };
}

TEST(StateObjects, EachClassWritesItsLayoutAndReadsItBack) {
  RegisterStateClasses();
  for (const auto& f : Fixtures()) {
    auto original = f.make();
    EXPECT_EQ(original->ClassName(), f.name);
    EXPECT_EQ(Saved(*original), f.bytes) << f.name;
    // The size is also known without saving, and must agree with what is really written.
    EXPECT_EQ(RecordSize(*original), f.bytes.size()) << f.name;

    TMemoryStream stream(f.bytes);
    const auto loaded = FindStateClass(f.name).createFromStream(stream);
    EXPECT_EQ(loaded->ClassName(), f.name);
    EXPECT_EQ(Saved(*loaded), f.bytes) << f.name;
    // Reading must stop exactly at the record's end, because in a saved game the next object's
    // record follows at once.
    EXPECT_EQ(stream.Position(), f.bytes.size()) << f.name;
  }
}

// A stream that ends inside a record: a clear error, and the object keeps every field.
TEST(StateObjects, TruncatedRecordLeavesTheObjectAsItWas) {
  for (const auto& f : Fixtures()) {
    // Tries each length short of the whole record, from an empty stream up to one byte missing.
    for (std::size_t length = 0; length < f.bytes.size(); ++length) {
      auto object = f.make();
      // The byte 5A occurs in none of the expected records, so even a single field taken from the
      // cut stream would change what the object saves.
      Bytes other(f.bytes.size(), 0x5A);
      TMemoryStream stream(Bytes(other.begin(), other.begin() + static_cast<std::ptrdiff_t>(length)));
      try {
        object->LoadState(stream);
        ADD_FAILURE() << f.name << " loaded from " << length << " bytes";
      } catch (const EStreamReadError& e) {
        // For TLocoHold cut after 5 bytes this is 14 - 5, "9 missing".
        const std::string missing = std::to_string(f.bytes.size() - length) + " missing";
        EXPECT_NE(std::string(e.what()).find(f.name), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
      }
      EXPECT_EQ(Saved(*object), f.bytes) << f.name << " after " << length << " bytes";
    }
  }
}

// A stream that delivers a record in pieces still gives the whole record.
TEST(StateObjects, RecordReadInPiecesLoadsWhole) {
  class Trickle final : public TStream {
   public:
    explicit Trickle(Bytes b) : inner_(std::move(b)) {}
    // Hands out one byte per call, whatever was asked for. A short read is therefore not yet the
    // end of the stream: the load must keep asking until it has all 12 bytes or gets none.
    std::size_t Read(void* buffer, std::size_t count) override { return inner_.Read(buffer, count ? 1 : 0); }
    std::size_t Write(const void*, std::size_t) override { return 0; }

   private:
    TMemoryStream inner_;
  } stream({7, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0});
  TDistance distance;
  distance.LoadState(stream);
  // The record holds 7, 2 and 1 in stored order, which is third value, first, second.
  EXPECT_EQ(distance.DistValue3(), 7u);
  EXPECT_EQ(distance.DistValue1(), 2u);
  EXPECT_EQ(distance.DistValue2(), 1u);
}

TEST(StateObjects, SaveReportsAStreamThatTakesTooLittle) {
  for (const auto& f : Fixtures()) {
    auto object = f.make();
    // One byte less than the record needs, so the failure comes at its very end.
    LimitedStream stream(f.bytes.size() - 1);
    try {
      object->SaveState(stream);
      ADD_FAILURE() << f.name << " saved into too small a stream";
    } catch (const EStreamWriteError& e) {
      EXPECT_NE(std::string(e.what()).find(f.name), std::string::npos) << e.what();
    }
  }
}

TEST(StateObjects, RootClassHasNoRecord) {
  TZarnClass root;
  TMemoryStream stream(Bytes{1, 2, 3, 4});
  // The stream has bytes enough for a small record, so the error comes from the class and not from
  // the stream.
  EXPECT_THROW(root.LoadState(stream), EAbstractError);
  EXPECT_THROW(root.SaveState(stream), EAbstractError);
}

TEST(StateClassRegistry, FindsTheSixClassesByNameInAnyCase) {
  RegisterStateClasses();
  for (const char* name : {"TDistance", "TLocoHold", "TTick", "TTrTime", "TTSect"}) {
    const StateClass& found = FindStateClass(name);
    // The entry keeps its own spelling however it was asked for, as the lower-case lookup below
    // shows.
    EXPECT_EQ(found.name, name);
    auto empty = found.createEmpty();
    EXPECT_EQ(empty->ClassName(), name);
    EXPECT_EQ(Saved(*empty), Bytes(RecordSize(*empty), 0)) << name;  // empty means all zero
  }
  EXPECT_EQ(FindStateClass("ttsect").name, "TTSect");
  EXPECT_EQ(FindStateClass("TSystem").name, "TSystem");
  TMemoryStream stream;
  // The system object is known by name, but the registry does not create one, neither empty nor
  // from a stream.
  EXPECT_THROW(FindStateClass("TSystem").createEmpty(), EZarnError);
  EXPECT_THROW(FindStateClass("TSystem").createFromStream(stream), EZarnError);
  try {
    FindStateClass("TWagon");
    ADD_FAILURE();
  } catch (const EClassNotFound& e) {
    // The message repeats the name that was asked for, so an unknown class in a file can be
    // identified.
    EXPECT_STREQ(e.what(), "Class TWagon not found");
  }
}

TEST(StateClassRegistry, FromStreamPassesAShortStreamsError) {
  RegisterStateClasses();
  TMemoryStream stream(Bytes{1, 2});
  // A TTick needs four bytes and gets two; the caller sees the read error itself.
  EXPECT_THROW(FindStateClass("TTick").createFromStream(stream), EStreamReadError);
}

}  // namespace

// A simulation that catches EZarnError catches whatever the kit throws.
TEST(StateObjects, EveryFailureOfTheKitIsAnEZarnError) {
  // The relations between the classes are checked when the test is compiled; the calls below check
  // errors really thrown.
  static_assert(std::is_base_of_v<EZarnError, EReadError>);
  static_assert(std::is_base_of_v<EZarnError, EAbstractError>);
  static_assert(std::is_base_of_v<EZarnError, EStreamReadError>);
  static_assert(std::is_base_of_v<EZarnError, EStateLoadError>);
  static_assert(std::is_base_of_v<EZarnError, EClassNotFound>);
  static_assert(std::is_base_of_v<EZarnError, EFileError>);
  TLocoHold hold;
  // The slots are 0 and 1, so 2 lies just past the end and -1 just before the start.
  EXPECT_THROW(hold.HoldValue(2), EZarnError);
  EXPECT_THROW(hold.SetHoldFlag(-1, 1), EZarnError);
  TSimCollection<TTick> ticks;
  ticks.Add(std::make_unique<TTick>());
  // Items are counted from 0, so with one item in the collection index 1 is already outside.
  EXPECT_THROW(ticks.Items(1), EZarnError);
}
