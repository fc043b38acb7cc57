/*
 * Checks the translation between binary state records and JSON in both directions. A layout string
 * names the record classes in file order; ParseStateLayout turns it into entries, which MakeState
 * uses to turn JSON into bytes and DumpState to turn bytes into JSON with notes. Refused input
 * raises StateError, and the tables of cases compare its text, so a changed wording shows up here.
 * The binary sizes and offsets are written out as sums, which must follow any change to a record.
 */
#include <gtest/gtest.h>

#include <random>

#include <nlohmann/json.hpp>

#include "app/zarn_state/StateJson.h"
#include "app/zarn_state/StatePrototypes.h"

namespace {

using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

// The number after TSystem is its row count. The record takes 38 fixed bytes and 151 for each row
// beyond the seventh, so 30 rows give 38 + 23 x 151 = 3511.
const char* const kLayout = "TSystem:30,TTick,TTSect,TLocoHold,TDistance,TTrTime";

// One valid record for each entry of kLayout, in its order. Several values sit at the ends of
// their ranges, such as the two extreme ticks and 4294967295, so a wrong width or sign would not
// survive the round trip.
Json GoodRecords() {
  Json lines = Json::array();
  // The first line has two characters outside ASCII, which take several bytes in UTF-8 but one
  // each in the state file.
  for (int k = 0; k < 23; ++k) lines.push_back(k == 0 ? "Caf\u00e9 \u20ac5" : "line " + std::to_string(k));
  Json records = Json::parse(R"([
    {"class": "TSystem", "Tick": 3, "FStateFlag": true, "FStateValueA": 100, "FStateValueAInitial": 100,
     "FStateValueC": -1, "FStateValueB": 5, "FForceLongDelay": false, "FClock": 1500, "FEndTime": 1450,
     "FStartTime": 1500, "FLineMark": 4294967295, "FSavedLines": []},
    {"class": "TTick", "Tick": -2147483648},
    {"class": "TTSect", "Tick": 2147483647, "FPaused": true},
    {"class": "TLocoHold", "Tick": 1, "FHoldValues": [-5, 6], "FHoldFlags": [0, 255]},
    {"class": "TDistance", "FDistValue3": 3, "FDistValue1": 1, "FDistValue2": 2},
    {"class": "TTrTime", "FTimeValue": 1094861636, "FTimeFlag": 1}
  ])");
  // Fills the place that the empty array kept: ordered_json holds its keys in order of insertion,
  // so the field stays last, where a dump puts it.
  records[0]["FSavedLines"] = lines;
  return records;
}

// The message of the StateError that make raises; empty when it accepts the input.
std::string MakeError(const std::string& json, const std::vector<LayoutEntry>& layout) {
  try {
    MakeState(json, layout);
  } catch (const StateError& e) {
    return e.what();
  }
  return "";
}

TEST(StateJson, MakeThenDumpThenMakeGivesTheSameBytes) {
  const auto layout = ParseStateLayout(kLayout);
  const Json records = GoodRecords();
  const Bytes bytes = MakeState(records.dump(), layout);
  // One term for each record, in the order of the layout.
  ASSERT_EQ(bytes.size(), 3511u + 4 + 5 + 14 + 12 + 5);
  // Spot checks of the layout: the line's Windows-1252 text, the distance's order.
  EXPECT_EQ(bytes[38], 7);
  EXPECT_EQ(std::string(bytes.begin() + 39, bytes.begin() + 46), "Caf\xE9 \x80" "5");
  const std::size_t distance = 3511 + 4 + 5 + 14;
  // Numbers are stored low byte first, and FDistValue3 comes before the other two.
  EXPECT_EQ(Bytes(bytes.begin() + distance, bytes.begin() + distance + 12), (Bytes{3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}));

  const StateDump dump = DumpState(bytes, layout);
  EXPECT_TRUE(dump.notes.empty());
  EXPECT_EQ(Json::parse(dump.json), records);
  EXPECT_EQ(MakeState(dump.json, layout), bytes);
}

TEST(StateJson, DumpNamesFieldsInStreamOrder) {
  const auto layout = ParseStateLayout("TSystem:wtt,TDistance");
  // TSystem:wtt takes just the 38 fixed bytes and TDistance 12, so 50 zero bytes fill the layout
  // exactly. With no saved lines, FSavedLines is left out of the dump altogether.
  const Json dumped = Json::parse(DumpState(Bytes(50, 0), layout).json);
  std::vector<std::string> keys;
  for (const auto& [key, value] : dumped[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"class", "Tick", "FStateFlag", "FStateValueA", "FStateValueAInitial",
                                             "FStateValueC", "FStateValueB", "FForceLongDelay", "FClock", "FEndTime",
                                             "FStartTime", "FLineMark"}));
  EXPECT_EQ(dumped[1].dump(), R"({"class":"TDistance","FDistValue3":0,"FDistValue1":0,"FDistValue2":0})");
}

TEST(StateJson, LayoutsThatCannotBeUsed) {
  // Class names and the word after the colon are matched without regard to case.
  EXPECT_EQ(ParseStateLayout("tsystem:WTT,ttick").size(), 2u);
  EXPECT_EQ(ParseStateLayout("TSystem:7")[0].rows, 7);
  // A row count runs from 7 to 999 and belongs to TSystem alone, which cannot do without a size.
  for (const char* bad : {"", "TTick,", "TWagon", "TSystem", "TSystem:6", "TSystem:1000", "TSystem:3x", "TTick:4",
                          "TZarnClass"})
    EXPECT_THROW(ParseStateLayout(bad), StateError) << bad;
  // A state file holds at most 1 MiB: six of the largest system records fit, the seventh is refused
  // before any object is made for it.
  std::string largest;
  for (int i = 0; i < 6; ++i) largest += "TSystem:999,";
  // One such record is 38 + 992 x 151 = 149830 bytes. Six and a TTick make 898984, under the limit
  // of 1048576; seven make 1048810.
  EXPECT_EQ(LayoutSize(ParseStateLayout(largest + "TTick")), 6 * (38 + 992 * 151) + 4u);
  try {
    // More items and a trailing comma follow the seventh, yet the error names item 7: the total is
    // checked as the items are read, not at the end.
    ParseStateLayout(largest + "TSystem:999," + largest);
    ADD_FAILURE();
  } catch (const StateError& e) {
    EXPECT_STREQ(e.what(), "layout: at item 7 (\"TSystem:999\") the records come to 1048810 bytes, more than a state "
                           "file may hold (1048576)");
  }
}

// Refused while it is parsed: what the parser would keep silently or let fill memory.
TEST(StateJson, MakeRefusesRepeatedFieldsAndJsonBeyondTheLayout) {
  // Two small records keep the limits low, so that short inputs can pass them.
  const auto layout = ParseStateLayout("TTick,TDistance");
  const std::string distance = R"({"class": "TDistance", "FDistValue3": 3, "FDistValue1": 1, "FDistValue2": 2})";
  const std::pair<std::string, std::string> cases[] = {
      {R"([{"class": "TTick", "Tick": 1, "Tick": 2}, )" + distance + "]",
       "record 1 (TTick): field \"Tick\" is given twice"},
      {R"([{"class": "TTick", "class": "TTick", "Tick": 1}, )" + distance + "]",
       "record 1 (TTick): field \"class\" is given twice"},
      {R"([{"class": "TTick", "Tick": 1}, {"FDistValue1": 1, )" + distance.substr(1) + "]",
       "record 2 (TDistance): field \"FDistValue1\" is given twice"},
      {R"({"a": 1, "a": 2})", "field \"a\" is given twice"},
      {"[" + std::string(20, '[') + std::string(21, ']'), "record 1 (TTick): values nested deeper than any field's"},
      {std::string(kLargestStateJson + 1, ' '), "the JSON is larger than 33554432 bytes"},
  };
  // Only the start of an input is shown on failure, since the largest has more than 33 million
  // characters. That one is all spaces, so the size has to be checked before the parser can
  // complain of empty input.
  for (const auto& [input, message] : cases) EXPECT_EQ(MakeError(input, layout), message) << input.substr(0, 80);
  std::string many = "[0";
  // This makes 101 zeros: well-formed JSON, but over the 56 values that two records allow.
  for (int i = 0; i < 100; ++i) many += ",0";
  EXPECT_EQ(MakeError(many + "]", layout), "the JSON holds more values than the layout's 2 record(s) can, 56 at most");
}

TEST(StateJson, MakeNamesTheRecordAndFieldThatDoNotFit) {
  const auto layout = ParseStateLayout(kLayout);
  const struct {
    std::string path;  // JSON pointer into the good records; empty: the text replaces the whole input
    std::string value;
    std::string message;
  } cases[] = {
      {"", "[{\"class\": ", "bad JSON: parse error"},
      {"", "[1E99999]", "bad JSON: number overflow parsing '1E99999'"},
      {"", "{}", "expects an array of 6 records"},
      {"", "[]", "expects an array of 6 records"},
      {"/1/class", "\"TTSect\"", "record 2 (TTick): \"class\" must be \"TTick\""},
      {"/1/Tick", "2147483648", "record 2 (TTick), field Tick: expects a whole number from -2147483648 to 2147483647"},
      {"/1/Tick", "1.5", "record 2 (TTick), field Tick: expects a whole number"},
      {"/1/Tick", "\"1\"", "record 2 (TTick), field Tick: expects a whole number"},
      {"/4/FDistValue1", "-1", "record 5 (TDistance), field FDistValue1: expects a whole number from 0 to 4294967295"},
      {"/5/FTimeFlag", "256", "record 6 (TTrTime), field FTimeFlag: expects a whole number from 0 to 255"},
      {"/3/FHoldFlags", "[1, 2, 3]", "record 4 (TLocoHold), field FHoldFlags: expects an array of 2 values"},
      {"/3/FHoldValues/1", "-2147483649", "record 4 (TLocoHold), field FHoldValues[1]: expects a whole number"},
      {"/2/FPaused", "1", "record 3 (TTSect), field FPaused: expects true or false, got 1"},
      {"/2/FSpeed", "1", "record 3 (TTSect): unknown field \"FSpeed\""},
      {"/0/FSavedLines/4", "\"" + std::string(151, 'x') + "\"",
       "record 1 (TSystem), field FSavedLines[4]: 151 characters, at most 150 fit"},
      {"/0/FSavedLines/4", "\"ab\u0100\"", "record 1 (TSystem), field FSavedLines[4]: character 3 is not in Windows-1252"},
      {"/0/FSavedLines", "[]", "record 1 (TSystem), field FSavedLines: expects an array of 23 strings"},
  };
  for (const auto& c : cases) {
    std::string input = c.value;
    if (!c.path.empty()) {
      // Fresh records for each case, so the one replaced value is the only possible cause of the
      // error.
      Json records = GoodRecords();
      // Indexing with a pointer creates a key that is not there, which is how the unknown FSpeed
      // gets in.
      records[Json::json_pointer(c.path)] = Json::parse(c.value);
      input = records.dump();
    }
    const std::string error = MakeError(input, layout);
    // Some rows give only part of the message, hence a search. Input that is wrongly accepted
    // gives an empty error, in which nothing is found, so it fails as well.
    EXPECT_NE(error.find(c.message), std::string::npos) << c.path << " = " << c.value << ": " << error;
  }
  Json missing = GoodRecords();
  // Taking a key out needs its own case, as the table can only replace or add values.
  missing[0].erase("FClock");
  EXPECT_EQ(MakeError(missing.dump(), layout), "record 1 (TSystem), field FClock: missing");
}

// JSON has one kind of number: a whole one written with a fraction or an exponent is taken.
TEST(StateJson, MakeTakesWholeNumbersInAnyNotation) {
  const auto layout = ParseStateLayout("TTick,TDistance");
  const struct {
    std::string tick, dist3;
    Bytes bytes;
  } cases[] = {
      {"1e9", "4.294967295e9", {0x00, 0xCA, 0x9A, 0x3B, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"7.0", "0.0", {7, 0, 0, 0, 0, 0, 0, 0}},
      {"-2.147483648E9", "-0.0", {0, 0, 0, 0x80, 0, 0, 0, 0}},
  };
  // Only the first 8 bytes are compared: Tick and then FDistValue3. For 1e9, which is 0x3B9ACA00,
  // the low byte comes first: 00 CA 9A 3B.
  for (const auto& c : cases) {
    const std::string json = R"([{"class": "TTick", "Tick": )" + c.tick + R"(}, {"class": "TDistance", "FDistValue3": )" +
                             c.dist3 + R"(, "FDistValue1": 0, "FDistValue2": 0}])";
    const Bytes bytes = MakeState(json, layout);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 8), c.bytes) << c.tick << " " << c.dist3;
  }
  // The first is one above the largest Tick, and 1.000001e3 is 1000.001. The last is so near zero
  // that a tolerance or a rounding would let it through as 0.
  for (const char* refused : {"2.147483648e9", "1e99", "1.000001e3", "-1e-300"}) {
    const std::string json =
        std::string(R"([{"class": "TTick", "Tick": )") + refused +
        R"(}, {"class": "TDistance", "FDistValue3": 0, "FDistValue1": 0, "FDistValue2": 0}])";
    EXPECT_NE(MakeError(json, layout).find("field Tick: expects a whole number"), std::string::npos) << refused;
  }
}

TEST(StateJson, DumpSaysWhereTheFileDoesNotMatch) {
  const auto layout = ParseStateLayout("TTick,TLocoHold");
  // TTick takes 4 bytes and TLocoHold 14, 18 together. With 10 bytes the second record has 6 of
  // its 14 and is 8 short; with 21, 3 are left over.
  const struct {
    std::size_t size;
    std::string message;
  } cases[] = {
      {0, "record 1 (TTick) at byte 0: the file ends 4 bytes short of its 4 bytes"},
      {10, "record 2 (TLocoHold) at byte 4: the file ends 8 bytes short of its 14 bytes"},
      {21, "3 bytes left over after the last record, from byte 18"},
  };
  for (const auto& c : cases) {
    try {
      DumpState(Bytes(c.size, 0), layout);
      ADD_FAILURE() << c.size;
    } catch (const StateError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

// Bytes a load accepts but make writes otherwise: shown as loaded, with a note naming them.
TEST(StateJson, DumpNotesBytesThatMakeWouldWriteOtherwise) {
  const auto layout = ParseStateLayout("TTSect,TSystem:8");
  // TTSect takes 5 bytes and TSystem:8 has a single saved line, so its length byte is at 5 + 38.
  Bytes bytes(5 + 38 + 151, 0);
  bytes[4] = 2;          // a Boolean that is neither 0 nor 1
  bytes[5 + 38] = 200;   // a line length above 150
  const StateDump dump = DumpState(bytes, layout);
  const Json records = Json::parse(dump.json);
  EXPECT_EQ(records[0]["FPaused"], true);
  // The length of 200 is cut to the 150 that a line can hold, and the zero bytes come out as that
  // many NUL characters.
  EXPECT_EQ(records[1]["FSavedLines"][0], std::string(150, '\0'));
  ASSERT_EQ(dump.notes.size(), 2u);
  // The 2 loads as true, which make would write as 1: one byte of difference.
  EXPECT_NE(dump.notes[0].find("record 1 (TTSect) at byte 0: 1 byte(s) differ"), std::string::npos) << dump.notes[0];
  EXPECT_NE(dump.notes[0].find("in FPaused"), std::string::npos) << dump.notes[0];
  EXPECT_NE(dump.notes[1].find("in FSavedLines[0]"), std::string::npos) << dump.notes[1];
}

// Objects that held another file's records, or part of a file cut short, dump a file as fresh ones do.
TEST(StateJson, ObjectsUsedBeforeDumpTheSame) {
  const auto layout = ParseStateLayout(kLayout);
  const Bytes good = MakeState(GoodRecords().dump(), layout);
  Bytes other(good.size(), 0);
  other[0] = 9;
  other[38] = 151;  // a line length above 150, which the dump notes
  const StateDump fresh = DumpState(other, layout);
  // Makes sure there are notes to compare; two empty lists would prove nothing below.
  EXPECT_FALSE(fresh.notes.empty());
  StatePrototypes objects(layout);
  // Loads values into the shared objects that must not show through later. The cut file then fails
  // in its last record, after the earlier ones have been read.
  DumpState(good, objects);
  EXPECT_THROW(DumpState(Bytes(good.begin(), good.end() - 1), objects), StateError);
  const StateDump reused = DumpState(other, objects);
  EXPECT_EQ(reused.json, fresh.json);
  EXPECT_EQ(reused.notes, fresh.notes);
  // Shows that the two files do dump differently, so values left over from the good one would have
  // been noticed.
  EXPECT_NE(reused.json, DumpState(good, layout).json);
}

// Random bytes through every layout: an answer or a StateError, never a crash.
TEST(StateJson, RandomBytesNeverBreakTheDump) {
  // A fixed seed gives the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(20261215);
  const char* layouts[] = {"TTick", "TSystem:wtt,TTSect", "TLocoHold,TDistance,TTrTime", "TSystem:8", kLayout};
  for (int round = 0; round < 300; ++round) {
    // Lengths run from 0 to 3999 and so fall on both sides of the 3551 bytes that kLayout asks
    // for.
    Bytes bytes(random() % 4000);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
    for (const char* layout : layouts) {
      try {
        const StateDump dump = DumpState(bytes, ParseStateLayout(layout));
        EXPECT_FALSE(dump.json.empty());
      } catch (const StateError&) {
      }
    }
  }
}

}  // namespace
