#include <gtest/gtest.h>

#include "framework/Windows1252.h"

TEST(Windows1252, EveryByteGoesToUtf8AndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = Windows1252ToUtf8(all);
  EXPECT_EQ(Utf8ToWindows1252(utf8), all);
  EXPECT_EQ(Windows1252ToUtf8("\x80\xE9\x9F"), "\u20AC\u00E9\u0178");
}

TEST(Windows1252, RefusesWhatItCannotHold) {
  const struct {
    std::string text;
    std::size_t badAt;
  } cases[] = {
      {"ab\u0100", 2},     // a Latin letter outside the code page
      {"\U0001F682", 0},   // outside the basic plane
      {"a\xC3", 1},        // cut short
      {"a\xC0\x80", 1},    // over-long
      {"\xED\xA0\x80", 0}, // a surrogate
      {"\xFF", 0},
  };
  for (const auto& c : cases) {
    std::size_t badAt = 99;
    EXPECT_EQ(Utf8ToWindows1252(c.text, &badAt), std::nullopt) << c.text;
    EXPECT_EQ(badAt, c.badAt) << c.text;
  }
}
