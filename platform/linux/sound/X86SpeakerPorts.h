// The PC speaker's ports (interval timer channel 2 at 0x42, its control at 0x43, the speaker
// gate at 0x61) reached with x86 port instructions, where the program is allowed them
// (normally only as root). Elsewhere, and for any other port, reads give 0 and writes
// do nothing.
#pragma once

#include <cstdint>

#include "framework/Speaker.h"

namespace zarn {

class X86SpeakerPorts final : public SpeakerPorts {
 public:
  std::uint8_t In(std::uint16_t port) override;
  void Out(std::uint16_t port, std::uint8_t value) override;
};

}  // namespace zarn
