/*
 * Turns messages into lines and back. Encoding leaves out a token that IsSendableToken refuses,
 * while decoding refuses the whole line for one. An unknown kind still decodes, so the caller must
 * check it.
 */
#include "platform/linux/instance/InstanceWire.h"

#include <charconv>
#include <vector>

namespace zarn {

namespace {

constexpr std::string_view Magic = "POMERAL-INSTANCE";
constexpr std::string_view Version = "2";

bool IsSendableToken(std::string_view token) {
  if (token.empty() || token.size() > MaxInstanceToken) return false;
  for (const char c : token)
    if (c < ' ' || c > '~') return false;
  return true;
}

// The first count fields separated by single blanks, then the rest of the line, if any.
std::vector<std::string_view> Fields(std::string_view line, std::size_t count) {
  // With count 3, "POMERAL-INSTANCE 2 1 a b" gives three fields and then "a b" whole. A blank
  // right after the kind gives an empty fourth field, which the decoder refuses as a token.
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  while (fields.size() < count && start <= line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    fields.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  if (start <= line.size()) fields.push_back(line.substr(start));
  return fields;
}

template <typename T>
std::optional<T> Number(std::string_view text) {
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "12x" stops at the x and is refused, as is a value too
  // large for T.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::string EncodeInstanceMessage(const InstanceMessage& message) {
  std::string line = std::string(Magic) + " " + std::string(Version) + " " + std::to_string(message.Kind);
  if (IsSendableToken(message.Token)) line += " " + message.Token;
  return line + "\n";
}

std::optional<InstanceMessage> DecodeInstanceMessage(std::string_view line) {
  // The line feed is already gone, so 511 bytes is the longest line that fits MaxInstanceLine with
  // it. The longest encoded message, with a ten-digit kind and a 256-byte token, takes 287.
  if (line.size() >= MaxInstanceLine) return std::nullopt;
  const auto fields = Fields(line, 3);
  if (fields.size() < 3 || fields.size() > 4 || fields[0] != Magic || fields[1] != Version) return std::nullopt;
  const auto kind = Number<std::uint32_t>(fields[2]);
  if (!kind) return std::nullopt;
  InstanceMessage message{*kind, {}};
  if (fields.size() == 4) {
    if (!IsSendableToken(fields[3])) return std::nullopt;
    message.Token = std::string(fields[3]);
  }
  return message;
}

}  // namespace zarn
