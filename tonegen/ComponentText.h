// The text form of a component file:
//
//   object ToneGen1: TToneGen
//     Frequency = 880
//     AMArrayData = {
//       0700000000000000...}
//   end
//
// one "Name = value" line per property, binary data as hexadecimal digits in braces.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace zarn {

struct TStoredProperty {
  std::string name;
  std::string value;               // the text after "= ", for a plain property
  bool binary = false;
  std::vector<std::uint8_t> data;  // for a binary property
};

struct TStoredObject {
  std::string name;  // may be empty: "object TToneGen"
  std::string className;
  std::vector<TStoredProperty> properties;
};

void WriteObjectText(std::ostream& out, const TStoredObject& object);
// Throws EReadError, naming the line, when the text is truncated or malformed.
TStoredObject ReadObjectText(std::istream& in);

}  // namespace zarn
