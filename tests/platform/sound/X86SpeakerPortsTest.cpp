#include "platform/linux/sound/X86SpeakerPorts.h"

#include <gtest/gtest.h>

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

using namespace zarn;

namespace {

bool PortAccessAllowed() {
#if defined(__x86_64__) || defined(__i386__)
  return ioperm(0x61, 1, 1) == 0;
#else
  return false;
#endif
}

TEST(X86SpeakerPorts, WithoutPortPermissionDoesNothing) {
  X86SpeakerPorts ports;
  // Where the ports are really open the test would sound the speaker: leave them alone.
  if (PortAccessAllowed()) GTEST_SKIP() << "this process may use the ports";
  ports.Out(0x61, 0x03);
  ports.Out(0x43, 0xB6);
  ports.Out(0x42, 0x12);
  EXPECT_EQ(ports.In(0x61), 0);
  EXPECT_EQ(ports.In(0x42), 0);
}

}  // namespace
