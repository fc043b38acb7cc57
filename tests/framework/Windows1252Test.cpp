/*
 * Checks the conversions between Windows-1252 bytes and UTF-8. Utf8ToWindows1252 is strict: it
 * returns nothing and reports the offset of the first byte it cannot convert. Windows1252FromUtf8
 * gives a result for each case, with a question mark where a character has no match.
 */
#include <gtest/gtest.h>

#include "framework/Windows1252.h"

using namespace zarn;

TEST(Windows1252, EveryByteGoesToUtf8AndBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The round trip includes the byte values to which the code page assigns no character.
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
    // 99 is not an offset in these texts, so a value left unset would fail the check.
    std::size_t badAt = 99;
    EXPECT_EQ(Utf8ToWindows1252(c.text, &badAt), std::nullopt) << c.text;
    EXPECT_EQ(badAt, c.badAt) << c.text;
  }
}

// A valid character that is missing gives one mark, however many bytes it has; broken input gives
// one for each bad byte, so E2 82 becomes two. U+0080 is marked because byte 0x80 is the euro
// sign, while U+0081 keeps its byte.
TEST(Windows1252FromUtf8, KeepsWhatTheCharacterSetHasAndMarksTheRest) {
  const struct {
    const char* what;
    std::string utf8, shown;
  } cases[] = {
      {"ASCII", "/opt/Rail Sims/", "/opt/Rail Sims/"},
      {"Latin-1 letters", "j\xC3\xB6rg \xC3\xA9t\xC3\xA9 \xC3\xBF", "j\xF6rg \xE9t\xE9 \xFF"},
      {"the 0x80..0x9F additions", "\xE2\x82\xAC \xC5\x92 \xE2\x84\xA2 \xC5\xB8", "\x80 \x8C \x99 \x9F"},
      {"letters it lacks", "\xC5\x81\xC3\xB3\x64\xC5\xBA \xE6\x9D\xB1 \xF0\x9F\x9A\x82", "?\xF3" "d? ? ?"},
      {"C1 controls it lacks", "\xC2\x80\xC2\x81", "?\x81"},
      {"bytes that are not UTF-8", "a\xF6" "b\xC3", "a?b?"},
      {"a broken sequence", "\xE2\x82" "x", "??x"},
      {"overlong and surrogate forms", "\xC0\xAF\xED\xA0\x80", "?????"},
  };
  for (const auto& c : cases) EXPECT_EQ(Windows1252FromUtf8(c.utf8), c.shown) << c.what;
}
