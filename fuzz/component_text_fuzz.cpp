// The text form of a component file: whatever reads must write back to text that reads the same.
#include <sstream>
#include <string>

#include "FuzzInput.h"
#include "tonegen/Component.h"
#include "tonegen/ComponentText.h"

using namespace zarn;

// In the types' namespace, where the comparison of their vectors looks for them.
namespace zarn {

static bool operator==(const TStoredProperty& a, const TStoredProperty& b) {
  return a.name == b.name && a.value == b.value && a.binary == b.binary && a.data == b.data;
}

static bool operator==(const TStoredObject& a, const TStoredObject& b) {
  return a.name == b.name && a.className == b.className && a.properties == b.properties;
}

}  // namespace zarn

namespace {

std::string Written(const TStoredObject& object) {
  std::ostringstream out;
  WriteObjectText(out, object);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(fuzz::Bytes(data, size))};
  TStoredObject object;
  try {
    object = ReadObjectText(in);
  } catch (const EReadError&) {
    return 0;
  }
  const std::string text = Written(object);
  std::istringstream again(text);
  TStoredObject reread;
  try {
    reread = ReadObjectText(again);
  } catch (const EReadError&) {
    fuzz::Fail("the written text does not read");
  }
  FUZZ_CHECK(reread == object);
  FUZZ_CHECK(Written(reread) == text);
  return 0;
}
