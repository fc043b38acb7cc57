/*
 * Turns a tone generator into the text of a component file and back. Saving collects the published
 * properties that have a value to store, then the binary ones the component defines, and writes
 * them as one object. Loading parses the text into such an object, makes a deferred action of each
 * stored property while checking it, and runs the actions only when all of them exist, so
 * malformed text throws before the component is touched. The file functions wrap the stream
 * functions and hold the whole text in memory.
 */
#include "tonegen/ToneGenStore.h"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "framework/FileReplacement.h"
#include "tonegen/AMArrayData.h"
#include "tonegen/ComponentText.h"
#include "tonegen/PublishedProperties.h"

namespace zarn {

namespace {

// Written into each saved object and demanded on loading, so a change here makes existing files
// unreadable.
constexpr const char* ClassName = "TToneGen";
// A component file is a few KiB; what is much larger is no component file.
constexpr std::size_t LargestComponentFile = 64 * 1024;

// The binary properties the component defines, by name.
class DefinitionCollector final : public TFiler {
 public:
  struct Definition {
    Reader reader;
    Writer writer;
    bool hasData;
  };
  // Only records the callbacks; nothing is read or written until a caller picks a definition and
  // runs one.
  void DefineBinaryProperty(const std::string& name, Reader reader, Writer writer, bool hasData) override {
    definitions.emplace_back(name, Definition{std::move(reader), std::move(writer), hasData});
  }
  // The match is case-sensitive, unlike FindPublished. The pointer refers into the vector and
  // holds until another definition is added.
  const Definition* Find(const std::string& name) const {
    for (const auto& [n, d] : definitions) {
      if (n == name) return &d;
    }
    return nullptr;
  }
  // A vector keeps the order of definition, which is also the order of saving.
  std::vector<std::pair<std::string, Definition>> definitions;
};

// Refuses a block that the slot reader would stop short in, or that leaves bytes or waveforms
// it cannot use; entries past the eighth slot are allowed and skipped.
void CheckAMArrayData(const std::vector<std::uint8_t>& data) {
  using namespace am_array_data;
  // The count can be decoded only once its bytes are known to be there.
  if (data.size() < CountSize) throw EReadError("AMArrayData ends early");
  const std::int32_t highest = DecodeCount(data.data());
  const std::int64_t expected = BlockSize(highest);
  if (static_cast<std::int64_t>(data.size()) < expected) throw EReadError("AMArrayData ends early");
  if (static_cast<std::int64_t>(data.size()) > expected) {
    throw EReadError("AMArrayData has bytes after its last entry");
  }
  // The size test above guarantees that these entries lie inside the block.
  for (std::int64_t i = 0; i < EntryCount(highest) && i < AMSlotCount; ++i) {
    const Entry entry = DecodeEntry(data.data() + CountSize + EntrySize * static_cast<std::size_t>(i));
    // tgNoise is the last waveform, so 4 passes and 5 is refused. The message counts slots from 1:
    // index 2 is reported as slot 3.
    if (static_cast<int>(entry.waveform) > static_cast<int>(TTGWave::tgNoise)) {
      throw EReadError("AMArrayData: slot " + std::to_string(i + 1) + " has an unknown waveform");
    }
  }
}

const TPublishedProperty* FindPublished(const std::string& name) {
  for (const TPublishedProperty& p : ToneGenProperties()) {
    // Sizes are compared first because std::equal takes its length from name alone and would run
    // past a shorter p.name. Case is ignored, so "frequency" finds "Frequency".
    if (p.name.size() == name.size() &&
        std::equal(name.begin(), name.end(), p.name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        })) {
      return &p;
    }
  }
  return nullptr;
}

using Action = std::function<void(TToneGen&)>;

// Looks up and checks the property at once but leaves the reading to the returned action, so
// errors found here come before any change.
Action BinaryAction(const DefinitionCollector& defined, const TStoredProperty& stored) {
  const DefinitionCollector::Definition* d = defined.Find(stored.name);
  if (!d) throw EReadError("TToneGen has no property \"" + stored.name + "\"");
  if (stored.name == "AMArrayData") CheckAMArrayData(stored.data);
  const std::string bytes(stored.data.begin(), stored.data.end());
  // Reader and bytes are captured by value, so the action does not depend on the collector or the
  // stored object. The parameter is unused because the reader came from the component's own
  // DefineProperties.
  return [reader = d->reader, bytes](TToneGen&) {
    std::istringstream in(bytes);
    reader(in);
  };
}

Action PlainAction(const TStoredProperty& stored) {
  const TPublishedProperty* p = FindPublished(stored.name);
  if (!p) throw EReadError("TToneGen has no property \"" + stored.name + "\"");
  try {
    return p->parse(stored.value);
  } catch (const EReadError& e) {
    // The parser does not have to know which property it serves; the published name is added here.
    throw EReadError("property " + p->name + ": " + e.what());
  }
}

}  // namespace

void SaveToneGen(TToneGen& toneGen, std::ostream& out) {
  TStoredObject object{toneGen.Name(), ClassName, {}};
  for (const TPublishedProperty& p : ToneGenProperties()) {
    if (auto text = p.stored(toneGen)) object.properties.push_back({p.name, *text, false, {}});
  }
  DefinitionCollector defined;
  toneGen.DefineProperties(defined);
  for (const auto& [name, d] : defined.definitions) {
    if (!d.hasData) continue;
    std::ostringstream data;
    d.writer(data);
    const std::string bytes = data.str();
    object.properties.push_back({name, "", true, {bytes.begin(), bytes.end()}});
  }
  WriteObjectText(out, object);
}

void LoadToneGen(TToneGen& toneGen, std::istream& in) {
  const TStoredObject object = ReadObjectText(in);
  if (object.className != ClassName) {
    throw EReadError("component file holds a " + object.className + ", not a " + ClassName);
  }
  DefinitionCollector defined;
  // Called here only to obtain the readers that BinaryAction looks up.
  toneGen.DefineProperties(defined);
  // Every value is read and checked before the first one is set.
  std::vector<Action> actions;
  for (const TStoredProperty& stored : object.properties) {
    actions.push_back(stored.binary ? BinaryAction(defined, stored) : PlainAction(stored));
  }
  // The loading state is cleared on both ways out, so an exception cannot leave it set.
  toneGen.SetLoading(true);
  try {
    // An object without a name leaves the component's present name in place.
    if (!object.name.empty()) toneGen.SetName(object.name);
    for (const Action& action : actions) action(toneGen);
  } catch (...) {
    toneGen.SetLoading(false);
    throw;
  }
  toneGen.SetLoading(false);
}

bool SaveToneGenFile(TToneGen& toneGen, const std::string& fileName, std::string* why) {
  std::ostringstream text;
  // The text is complete before the file is opened for writing, so an exception while saving
  // leaves the file alone.
  SaveToneGen(toneGen, text);
  const std::string bytes = text.str();
  return WriteFileReplacing(fileName, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), why);
}

void LoadToneGenFile(TToneGen& toneGen, const std::string& fileName) {
  std::string why;
  const std::optional<std::string> text = ReadSmallFile(fileName, LargestComponentFile, why);
  if (!text) throw EReadError(why);
  std::istringstream in(*text);
  LoadToneGen(toneGen, in);
}

}  // namespace zarn
