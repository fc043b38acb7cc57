// Text between UTF-8 and Windows-1252: file names, listings and captions from outside, any bytes.
#include <string>

#include "FuzzInput.h"
#include "framework/Windows1252.h"

using namespace zarn;

namespace {

std::size_t CodePoints(std::string_view utf8) {
  std::size_t count = 0;
  for (const char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::Bytes(data, size);
  const bool utf8 = IsUtf8(input);

  // What the screen shows: one byte a character, whatever came in.
  const std::string shown = Windows1252FromUtf8(input);
  FUZZ_CHECK(shown.size() <= input.size());
  if (utf8) FUZZ_CHECK(shown.size() == CodePoints(input));

  // A strict conversion succeeds only on UTF-8, and gives the same text back.
  std::size_t badAt = 0;
  const auto strict = Utf8ToWindows1252(input, &badAt);
  if (strict) {
    FUZZ_CHECK(utf8);
    FUZZ_CHECK(*strict == shown);
    FUZZ_CHECK(Windows1252ToUtf8(*strict) == input);
  }

  // Any Windows-1252 bytes read out as UTF-8.
  FUZZ_CHECK(IsUtf8(Windows1252ToUtf8(input)));
  return 0;
}
