// How copies write their messages on the local socket: one short, versioned line of text,
//   POMERAL-INSTANCE 2 <kind> [<token>]\n
// so that a copy of another version, or anything else, is recognised and dropped. The token
// is the rest of the line: a start-up id may hold blanks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zarn {

// The kinds of message copies exchange. A peer may send any number; only these mean something.
enum InstanceMessageKind : std::uint32_t {
  InstanceRequest = 1,  // a new copy asks the running one to come back to the user
  InstanceReply = 2,    // the running copy has done so
};

struct InstanceMessage {
  std::uint32_t Kind = 0;
  // In a request, the token the new copy was started with, if any (see InstanceHandOver).
  std::string Token;
};

// A peer that sends more than this without ending its line is dropped.
inline constexpr std::size_t MaxInstanceLine = 512;
// Tokens are opaque, but printable ASCII and short; any other is not passed on.
inline constexpr std::size_t MaxInstanceToken = 256;

// The line, with its line feed. A token that cannot be sent is left out.
std::string EncodeInstanceMessage(const InstanceMessage& message);
// line without its line feed; nothing when it is not a message of this version.
std::optional<InstanceMessage> DecodeInstanceMessage(std::string_view line);

}  // namespace zarn
