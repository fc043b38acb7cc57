/*
 * Makes the objects that records pass through, and measures record sizes on sample objects rather
 * than from a table. The constructor and RecordSizeOf have to agree on how an entry becomes an
 * object. The sizes limit what is read and the objects do the reading, so a difference would make
 * fitting files fail.
 */
#include "app/zarn_state/StatePrototypes.h"

#include <map>

#include "app/zarn_state/DetachedForm.h"
#include "framework/StateClasses.h"
#include "framework/StateFields.h"
#include "framework/StateRecord.h"
#include "framework/System.h"

using namespace zarn;

StatePrototypes::StatePrototypes(const std::vector<LayoutEntry>& entries) : form_(std::make_unique<DetachedForm>()) {
  RegisterStateClasses();
  objects_.reserve(entries.size());
  for (const auto& entry : entries) {
    // TSystem is built directly because it needs the form and its rows, which createEmpty is not
    // given. A wtt entry has rows 0, so 30 is passed instead.
    if (entry.className == "TSystem")
      objects_.push_back(std::make_unique<TSystem>(*form_, 0, 0, 4, 110, entry.wtt ? 30 : entry.rows, false, false,
                                                   entry.wtt));
    else
      objects_.push_back(FindStateClass(entry.className).createEmpty());
  }
}

// Out of line: the form type is complete here.
StatePrototypes::~StatePrototypes() = default;

std::size_t RecordSizeOf(const LayoutEntry& entry) {
  // A system object's record is its fixed fields, then one line for each row past the seventh.
  static const std::size_t systemFixedPart = [] {
    DetachedForm form;
    TSystem system(form, 0, 0, 4, 110, 30, false, false, true);
    return RecordSize(system);
  }();
  // With 30 rows this is 38 + (30 - 7) * 151 = 3511 bytes.
  if (entry.className == "TSystem")
    return systemFixedPart + (entry.wtt ? 0 : static_cast<std::size_t>(entry.rows - kMinSystemRows) * kSavedLineWidth);
  static std::map<std::string, std::size_t> sizes;
  // Each class is measured once; later calls find its size in the map.
  auto [known, added] = sizes.try_emplace(entry.className, 0);
  if (added) known->second = RecordSize(*FindStateClass(entry.className).createEmpty());
  return known->second;
}

std::size_t LayoutSize(const std::vector<LayoutEntry>& entries) {
  std::size_t size = 0;
  for (const auto& entry : entries) size += RecordSizeOf(entry);
  return size;
}
