#include "platform/linux/sound/X86SpeakerPorts.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#define POMERAL_HAS_PORT_IO 1
#else
#define POMERAL_HAS_PORT_IO 0
#endif

namespace zarn {

namespace {

#if POMERAL_HAS_PORT_IO
bool IsSpeakerPort(std::uint16_t port) { return port == 0x42 || port == 0x43 || port == 0x61; }

// Port permission belongs to the thread, so each thread asks for it once, at its first use.
bool Permitted() {
  thread_local const bool permitted = ioperm(0x42, 2, 1) == 0 && ioperm(0x61, 1, 1) == 0;
  return permitted;
}
#endif

}  // namespace

std::uint8_t X86SpeakerPorts::In(std::uint16_t port) {
#if POMERAL_HAS_PORT_IO
  if (IsSpeakerPort(port) && Permitted()) return inb(port);
#endif
  (void)port;
  return 0;
}

void X86SpeakerPorts::Out(std::uint16_t port, std::uint8_t value) {
#if POMERAL_HAS_PORT_IO
  if (IsSpeakerPort(port) && Permitted()) outb(value, port);
#endif
  (void)port;
  (void)value;
}

}  // namespace zarn
