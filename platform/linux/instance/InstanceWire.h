// How copies write their messages on the local socket: one short, versioned line of text,
//   POMERAL-INSTANCE 1 <kind> <window> [<token>]\n
// so that a copy of another version, or anything else, is recognised and dropped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "menu/InstancePlatform.h"

// A peer that sends more than this without ending its line is dropped.
inline constexpr std::size_t MaxInstanceLine = 512;
// Tokens are opaque, but printable and short; any other is not passed on.
inline constexpr std::size_t MaxInstanceToken = 256;

// The line, with its line feed. A token that cannot be sent is left out.
std::string EncodeInstanceMessage(const InstanceMessage& message);
// line without its line feed; nothing when it is not a message of this version.
std::optional<InstanceMessage> DecodeInstanceMessage(std::string_view line);
