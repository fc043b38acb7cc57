// The message line: what is written reads back, and anything else is refused.
#include <gtest/gtest.h>

#include "platform/linux/instance/InstanceWire.h"

TEST(InstanceWire, MessagesReadBackAsWritten) {
  const InstanceMessage cases[] = {
      {InstanceRequest, 0, {}},
      {InstanceRequest, 0, "kwin-1234_TIME567"},
      {InstanceReply, 0x3a00007, {}},
      {0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull, {}},
  };
  for (const auto& message : cases) {
    const std::string line = EncodeInstanceMessage(message);
    ASSERT_EQ(line.back(), '\n');
    const auto read = DecodeInstanceMessage(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(read) << line;
    EXPECT_EQ(read->Kind, message.Kind);
    EXPECT_EQ(read->Window, message.Window);
    EXPECT_EQ(read->Token, message.Token);
  }
  EXPECT_EQ(EncodeInstanceMessage({InstanceReply, 42, {}}), "POMERAL-INSTANCE 1 2 42\n");
}

TEST(InstanceWire, TokensThatCannotTravelAreLeftOut) {
  for (const std::string& token : {std::string("two words"), std::string("tab\t"), std::string(257, 'x'),
                                  std::string("caf\xC3\xA9")})
    EXPECT_EQ(EncodeInstanceMessage({InstanceRequest, 0, token}), "POMERAL-INSTANCE 1 1 0\n") << token;
}

TEST(InstanceWire, AnythingElseIsRefused) {
  const char* cases[] = {
      "",
      "hello",
      "POMERAL-INSTANCE 2 1 0",  // another version
      "pomeral-instance 1 1 0",
      "POMERAL-INSTANCE 1 1",
      "POMERAL-INSTANCE 1 1 0 token extra",
      "POMERAL-INSTANCE 1 -1 0",
      "POMERAL-INSTANCE 1 +1 0",
      "POMERAL-INSTANCE 1 1 0x10",
      "POMERAL-INSTANCE 1 4294967296 0",  // beyond 32 bits
      "POMERAL-INSTANCE 1 1 18446744073709551616",
      "POMERAL-INSTANCE  1 1 0",
      "POMERAL-INSTANCE 1 1 0 ",
      "POMERAL-INSTANCE 1 1 0\r",
  };
  for (const char* line : cases) EXPECT_FALSE(DecodeInstanceMessage(line)) << '"' << line << '"';
  const std::string longToken = "POMERAL-INSTANCE 1 1 0 " + std::string(257, 't');
  EXPECT_FALSE(DecodeInstanceMessage(longToken));
}
