#include <gtest/gtest.h>

#include <sstream>

#include "tonegen/Component.h"
#include "tonegen/ComponentText.h"

using namespace zarn;

namespace {

// What is read must be written so that it reads back the same: a property named like the
// keyword would come back as a nested object, which the reader refuses.
TEST(ComponentText, APropertyCannotBeNamedObject) {
  std::istringstream in("object A: B\n  object= 1\nend\n");
  try {
    ReadObjectText(in);
    FAIL() << "read a property named object";
  } catch (const EReadError& e) {
    EXPECT_STREQ(e.what(), "component file, line 2: \"object\" is not a property name");
  }
  std::istringstream other("object A: B\n  objects= 1\nend\n");
  std::ostringstream out;
  WriteObjectText(out, ReadObjectText(other));
  EXPECT_EQ(out.str(), "object A: B\n  objects = 1\nend\n");
}

}  // namespace
