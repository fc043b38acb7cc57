/*
 * Parses the text of a layout into the entries that the rest of the program works from.
 * ParseStateLayout cuts the text at commas, and ParseItem looks each name up among the registered
 * classes and reads what follows a colon. The record sizes are added up along the way, so a list
 * that is returned is known to fit the limit.
 */
#include "app/zarn_state/StateLayout.h"

#include <charconv>

#include "app/zarn_state/StatePrototypes.h"
#include "framework/StateClasses.h"
#include "framework/TextCase.h"

using namespace zarn;

namespace {

int SystemRows(const std::string& item, const std::string& value) {
  int rows = 0;
  // from_chars takes no leading space or plus sign and stops at the first character that does not
  // belong to the number, so the test on end refuses "30x".
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), rows);
  if (ec != std::errc() || end != value.data() + value.size() || rows < kMinSystemRows || rows > kMaxSystemRows)
    throw StateError("layout item \"" + item + "\": rows must be a number from " + std::to_string(kMinSystemRows) +
                     " to " + std::to_string(kMaxSystemRows) + ", or wtt");
  return rows;
}

LayoutEntry ParseItem(const std::string& item) {
  const auto colon = item.find(':');
  const std::string name = item.substr(0, colon);
  LayoutEntry entry;
  try {
    // The registered spelling replaces the user's, so "tsystem:30" gives TSystem and later code
    // can compare names exactly.
    entry.className = FindStateClass(name).name;
  } catch (const EClassNotFound&) {
    throw StateError("layout item \"" + item + "\": no state class " + name +
                     " (TDistance, TLocoHold, TSystem, TTick, TTrTime, TTSect)");
  }
  const bool isSystem = entry.className == "TSystem";
  if (!isSystem) {
    if (colon != std::string::npos) throw StateError("layout item \"" + item + "\": only TSystem takes \":\"");
    return entry;
  }
  if (colon == std::string::npos)
    throw StateError("layout item \"" + item + "\": TSystem needs its rows (TSystem:30) or TSystem:wtt");
  const std::string value = item.substr(colon + 1);
  if (SameTextCaseBlind(value, "wtt"))
    entry.wtt = true;
  else
    entry.rows = SystemRows(item, value);
  return entry;
}

}  // namespace

std::vector<LayoutEntry> ParseStateLayout(const std::string& text) {
  RegisterStateClasses();
  std::vector<LayoutEntry> entries;
  std::size_t start = 0, size = 0;
  for (;;) {
    const auto comma = text.find(',', start);
    const std::string item = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (item.empty()) throw StateError("layout \"" + text + "\": an empty item (classes are separated by commas)");
    entries.push_back(ParseItem(item));
    // Adding up inside the loop stops a long list early: TSystem:999 takes 38 + 992 * 151 = 149830
    // bytes, so the seventh one is refused.
    size += RecordSizeOf(entries.back());
    if (size > kLargestStateFile)
      throw StateError("layout: at item " + std::to_string(entries.size()) + " (\"" + item + "\") the records come to " +
                       std::to_string(size) + " bytes, more than a state file may hold (" +
                       std::to_string(kLargestStateFile) + ")");
    if (comma == std::string::npos) return entries;
    start = comma + 1;
  }
}
