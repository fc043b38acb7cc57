/*
 * Converts between a state file's bytes and JSON by walking each object's fields with visitors.
 * Dumping cuts the bytes into records, loads each into its object, lets JsonWriter copy the fields
 * out, then saves the object again to see which bytes would change. Making runs the other way:
 * ParseGuard watches the parser, JsonReader fills each object from its JSON record, and the saves
 * are appended to one stream. Records carry no class or length in the file, so both directions
 * depend on taking the objects in layout order.
 */
#include "app/zarn_state/StateJson.h"

#include <cmath>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "app/zarn_state/StatePrototypes.h"
#include "framework/StateFields.h"
#include "framework/StateRecord.h"
#include "framework/Stream.h"
#include "framework/Tick.h"
#include "framework/Windows1252.h"

using namespace zarn;

namespace {

using Json = nlohmann::ordered_json;

std::string Label(StateFieldName f) {
  std::string label(f.name);
  if (f.index >= 0) label += "[" + std::to_string(f.index) + "]";
  return label;
}

std::string RecordName(std::size_t index, TZarnClass& object) {
  return "record " + std::to_string(index + 1) + " (" + std::string(object.ClassName()) + ")";
}

// An object's fields into JSON.
class JsonWriter final : public StateFields {
 public:
  explicit JsonWriter(Json& record) : record_(record) {}
  void Integer(StateFieldName f, std::int32_t& v) override { Put(f, v); }
  void Value32(StateFieldName f, std::uint32_t& v) override { Put(f, v); }
  void Boolean(StateFieldName f, bool& v) override { Put(f, v); }
  void Byte(StateFieldName f, std::uint8_t& v) override { Put(f, static_cast<unsigned>(v)); }
  void SavedLines(StateFieldName f, std::vector<std::string>& lines) override {
    Json array = Json::array();
    for (const auto& line : lines) array.push_back(Windows1252ToUtf8(line));
    record_[std::string(f.name)] = std::move(array);
  }

 private:
  template <typename T>
  void Put(StateFieldName f, T value) {
    // Indexing creates the field when it is new, and ordered_json keeps the order of insertion, so
    // the JSON lists fields in stream order. For an array element the new slot is null, and
    // writing by number turns it into an array.
    Json& slot = record_[std::string(f.name)];
    if (f.index < 0)
      slot = value;
    else
      slot[static_cast<std::size_t>(f.index)] = value;
  }
  Json& record_;
};

// Names the field at a byte offset of the record, for the notes.
class FieldLocator final : public StateFields {
 public:
  explicit FieldLocator(std::size_t offset) : offset_(offset) {}
  std::string found;
  void Integer(StateFieldName f, std::int32_t&) override { Step(f, kIntegerWidth); }
  void Value32(StateFieldName f, std::uint32_t&) override { Step(f, kValue32Width); }
  void Boolean(StateFieldName f, bool&) override { Step(f, kBooleanWidth); }
  void Byte(StateFieldName f, std::uint8_t&) override { Step(f, kByteWidth); }
  void SavedLines(StateFieldName f, std::vector<std::string>& lines) override {
    for (std::size_t k = 0; k < lines.size(); ++k) Step({f.name, static_cast<int>(k)}, kSavedLineWidth);
  }

 private:
  // Adds up widths in the order StreamFields visits the fields, so that must also be their byte
  // order. For offset 4 in a TTSect, Tick ends at 4 and is passed over, then FPaused covers byte 4
  // and is found. Later fields also end beyond the offset, so only the first match is kept.
  void Step(StateFieldName f, std::size_t width) {
    if (found.empty() && offset_ < at_ + width) found = Label(f);
    at_ += width;
  }
  std::size_t offset_;
  std::size_t at_ = 0;
};

// JSON into an object's fields; every error names the record and the field.
class JsonReader final : public StateFields {
 public:
  JsonReader(const Json& record, std::string where) : record_(record), where_(std::move(where)) {}
  void Integer(StateFieldName f, std::int32_t& v) override {
    v = static_cast<std::int32_t>(Whole(f, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  }
  void Value32(StateFieldName f, std::uint32_t& v) override {
    v = static_cast<std::uint32_t>(Whole(f, 0, std::numeric_limits<std::uint32_t>::max()));
  }
  void Byte(StateFieldName f, std::uint8_t& v) override { v = static_cast<std::uint8_t>(Whole(f, 0, 255)); }
  void Boolean(StateFieldName f, bool& v) override {
    const Json& value = Field(f);
    if (!value.is_boolean()) Fail(f, "expects true or false, got " + value.dump());
    v = value.get<bool>();
  }
  void SavedLines(StateFieldName f, std::vector<std::string>& lines) override {
    const Json& value = Field(f);
    // The object's line count was fixed by the layout and sets the record's size, so the JSON has
    // to match it and cannot change it.
    if (!value.is_array() || value.size() != lines.size())
      Fail(f, "expects an array of " + std::to_string(lines.size()) + " strings");
    for (std::size_t k = 0; k < lines.size(); ++k) lines[k] = Line({f.name, static_cast<int>(k)}, value[k]);
  }

  // Fields the record has that the class does not stream.
  void RefuseUnknownFields() const {
    // Call this only after StreamFields has run with this reader: used_ is filled as the fields
    // are looked up, and before that every field would count as unknown.
    for (const auto& [key, value] : record_.items())
      if (key != "class" && !used_.count(key)) throw StateError(where_ + ": unknown field \"" + key + "\"");
  }

 private:
  [[noreturn]] void Fail(StateFieldName f, const std::string& why) const {
    throw StateError(where_ + ", field " + Label(f) + ": " + why);
  }

  const Json& Field(StateFieldName f) {
    const std::string name(f.name);
    used_.insert(name);
    const auto it = record_.find(name);
    if (it == record_.end()) Fail({f.name}, "missing");
    if (f.index < 0) return *it;
    if (!it->is_array() || it->size() != 2) Fail({f.name}, "expects an array of 2 values");
    return (*it)[static_cast<std::size_t>(f.index)];
  }

  // The parser stores an integer without a minus sign as unsigned, one with it as signed, and a
  // number with a fraction, an exponent or too many digits as a double. Each form has its own
  // check, and a value that fails it drops to the shared error at the end.
  std::int64_t Whole(StateFieldName f, std::int64_t low, std::int64_t high) {
    const Json& value = Field(f);
    const std::string range = "expects a whole number from " + std::to_string(low) + " to " + std::to_string(high);
    if (value.is_number_unsigned()) {
      const auto u = value.get<std::uint64_t>();
      // low needs no test here because the callers pass 0 or a negative low.
      if (u <= static_cast<std::uint64_t>(high)) return static_cast<std::int64_t>(u);
    } else if (value.is_number_integer()) {
      const auto i = value.get<std::int64_t>();
      if (i >= low && i <= high) return i;
    } else if (value.is_number_float()) {
      // JSON has one kind of number: 1e9 and 7.0 are whole numbers written another way.
      const double d = value.get<double>();
      // A double holds these bounds exactly, and they are tested before the cast, which would be
      // undefined for a value out of range. 3e9 passes for an unsigned 32-bit field but not for a
      // signed one, and 1.5 fails the trunc test.
      if (std::trunc(d) == d && d >= static_cast<double>(low) && d <= static_cast<double>(high))
        return static_cast<std::int64_t>(d);
    }
    Fail(f, range + ", got " + value.dump());
  }

  std::string Line(StateFieldName f, const Json& value) const {
    if (!value.is_string()) Fail(f, "expects a string, got " + value.dump());
    std::size_t badAt = 0;
    const auto text = Utf8ToWindows1252(value.get_ref<const std::string&>(), &badAt);
    if (!text) Fail(f, "character " + std::to_string(badAt + 1) + " is not in Windows-1252");
    // Measured after conversion, when each character is one byte: 150 letters "é" fit, though they
    // take 300 bytes in UTF-8.
    if (text->size() > kSavedLineCapacity)
      Fail(f, std::to_string(text->size()) + " characters, at most " + std::to_string(kSavedLineCapacity) + " fit");
    return *text;
  }

  const Json& record_;
  std::string where_;
  std::set<std::string> used_;
};

// How the record's bytes differ from what saving the loaded object writes back.
void NoteUncanonicalBytes(const std::vector<std::uint8_t>& record, TZarnClass& object, const std::string& where,
                          std::vector<std::string>& notes) {
  // Expects an object just loaded from this very record and not changed since; its save then has
  // the record's length, which the comparison by index relies on.
  TMemoryStream again;
  object.SaveState(again);
  const auto& rewritten = again.Bytes();
  std::size_t first = rewritten.size(), count = 0;
  for (std::size_t i = 0; i < rewritten.size(); ++i)
    if (rewritten[i] != record[i]) {
      first = std::min(first, i);
      ++count;
    }
  if (count == 0) return;
  FieldLocator locator(first);
  object.StreamFields(locator);
  notes.push_back(where + ": " + std::to_string(count) + " byte(s) differ from what make writes back, the first at " +
                  "record byte " + std::to_string(first) + " in " + locator.found +
                  " (a Boolean other than 0 or 1, a line length above 150, or non-zero bytes after a line's text)");
}

// Watches the JSON while it is parsed, so that nothing is kept twice and input the layout cannot
// hold is refused before it fills memory: a key given twice in one object (the parser would keep
// the last), nesting deeper than any record's, more values than the layout's records hold.
class ParseGuard {
 public:
  // The limit counts parser events, a key and its value being two. A streamed value takes at least
  // one byte, so two events per byte cover the fields; four per record leave room for the object
  // and its class, and 16 for the outer array. One TTick gives 2*4 + 4 + 16 = 28, while its JSON
  // needs 6.
  explicit ParseGuard(const std::vector<LayoutEntry>& layout)
      : layout_(layout), mostValues_(2 * LayoutSize(layout) + 4 * layout.size() + 16) {}

  bool operator()(int depth, Json::parse_event_t event, Json& parsed) {
    using Event = Json::parse_event_t;
    // keys_ holds one set per open object, pushed at its start and popped at its end, so equal
    // names in two records do not clash.
    if (event == Event::object_end) keys_.pop_back();
    if (event == Event::object_end || event == Event::array_end) return true;
    // Only the start of the outermost value gets here with depth 0. Inside an outer array each
    // event at depth 1 begins a record; inside an outer object such events are keys or their
    // values, so record_ stays 0 and messages name no record.
    if (depth == 0) topIsArray_ = event == Event::array_start;
    if (depth == 1 && topIsArray_) ++record_;
    if (++values_ > mostValues_)
      throw StateError("the JSON holds more values than the layout's " + std::to_string(layout_.size()) +
                       " record(s) can, " + std::to_string(mostValues_) + " at most");
    if ((event == Event::object_start || event == Event::array_start) && depth >= kDeepest)
      throw StateError(Where() + "values nested deeper than any field's");
    if (event == Event::object_start) keys_.emplace_back();
    if (event == Event::key) Key(parsed.get_ref<const std::string&>());
    return true;
  }

 private:
  static constexpr int kDeepest = 8;
  // More than any class streams.
  static constexpr std::size_t kMostKeys = 64;

  void Key(const std::string& key) {
    std::set<std::string>& seen = keys_.back();
    if (!seen.insert(key).second) throw StateError(Where() + "field \"" + key + "\" is given twice");
    if (seen.size() > kMostKeys) throw StateError(Where() + "more than " + std::to_string(kMostKeys) + " fields");
  }

  std::string Where() const {
    if (record_ == 0) return "";
    std::string where = "record " + std::to_string(record_);
    // The JSON may hold more records than the layout, which is refused only after parsing; such a
    // record has no class to name.
    if (record_ <= layout_.size()) where += " (" + layout_[record_ - 1].className + ")";
    return where + ": ";
  }

  const std::vector<LayoutEntry>& layout_;
  const std::size_t mostValues_;
  std::size_t values_ = 0, record_ = 0;
  bool topIsArray_ = false;
  std::vector<std::set<std::string>> keys_;
};

std::string ParseErrorText(const nlohmann::json::exception& e) {
  std::string text = e.what();
  // The library's messages start with a tag such as "[json.exception.parse_error.101] "; only the
  // text after it is kept.
  const auto end = text.find("] ");
  return end == std::string::npos ? text : text.substr(end + 2);
}

}  // namespace

StateDump DumpState(const std::vector<std::uint8_t>& bytes, const std::vector<LayoutEntry>& layout) {
  StatePrototypes objects(layout);
  return DumpState(bytes, objects);
}

StateDump DumpState(const std::vector<std::uint8_t>& bytes, StatePrototypes& objects) {
  StateDump dump;
  Json records = Json::array();
  std::size_t at = 0;
  for (std::size_t i = 0; i < objects.Count(); ++i) {
    TZarnClass& object = objects.At(i);
    const std::string where = RecordName(i, object) + " at byte " + std::to_string(at);
    const std::size_t size = RecordSize(object);
    // at grows only by sizes checked here, so it never passes the end and the subtraction cannot
    // wrap. With TTick,TTSect and 7 bytes, the second record starts at 4, has 3 of its 5 bytes and
    // is reported 2 short.
    if (bytes.size() - at < size)
      throw StateError(where + ": the file ends " + std::to_string(size - (bytes.size() - at)) +
                       " bytes short of its " + std::to_string(size) + " bytes");
    const std::vector<std::uint8_t> record(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                                           bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
    TMemoryStream stream(record);
    object.LoadState(stream);
    Json fields = {{"class", std::string(object.ClassName())}};
    JsonWriter writer(fields);
    object.StreamFields(writer);
    records.push_back(std::move(fields));
    NoteUncanonicalBytes(record, object, where, dump.notes);
    at += size;
  }
  if (at < bytes.size())
    throw StateError(std::to_string(bytes.size() - at) + " bytes left over after the last record, from byte " +
                     std::to_string(at));
  dump.json = records.dump(2) + "\n";
  return dump;
}

std::vector<std::uint8_t> MakeState(std::string_view json, const std::vector<LayoutEntry>& layout) {
  if (json.size() > kLargestStateJson)
    throw StateError("the JSON is larger than " + std::to_string(kLargestStateJson) + " bytes");
  Json records;
  try {
    // The guard's own StateError is no nlohmann exception, so it passes the catch below with its
    // message unchanged.
    records = Json::parse(json.begin(), json.end(), ParseGuard(layout));
  } catch (const nlohmann::json::exception& e) {
    // Also a number too large for any type (1E99999), which the parser reports as out of range.
    throw StateError("bad JSON: " + ParseErrorText(e));
  }
  if (!records.is_array() || records.size() != layout.size())
    throw StateError("expects an array of " + std::to_string(layout.size()) + " records, as the layout lists");
  StatePrototypes objects(layout);
  TMemoryStream stream;
  for (std::size_t i = 0; i < objects.Count(); ++i) {
    TZarnClass& object = objects.At(i);
    const std::string where = RecordName(i, object);
    const Json& record = records[i];
    if (!record.is_object()) throw StateError(where + ": expects an object");
    // The class is checked before the fields, so records in the wrong order are reported as such
    // and not as missing fields. The comparison is exact, unlike the layout's, which ignores case.
    const auto cls = record.find("class");
    if (cls == record.end() || !cls->is_string() || cls->get_ref<const std::string&>() != object.ClassName())
      throw StateError(where + ": \"class\" must be \"" + std::string(object.ClassName()) + "\" as the layout says");
    JsonReader reader(record, where);
    // A streamed field that is missing throws here, so no value left from the empty object reaches
    // the file. Saving comes last, and the bytes are returned only after the loop, so a bad record
    // yields no partial state.
    object.StreamFields(reader);
    reader.RefuseUnknownFields();
    object.SaveState(stream);
  }
  return stream.Bytes();
}
