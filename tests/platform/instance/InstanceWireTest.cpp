// The message line: what is written reads back, and anything else is refused.
#include <gtest/gtest.h>

#include "platform/linux/instance/InstanceWire.h"

using namespace zarn;

// Kind 0xFFFFFFFF is neither request nor reply, yet must survive the round trip: the decoder
// refuses only numbers past 32 bits, not unknown kinds.
TEST(InstanceWire, MessagesReadBackAsWritten) {
  const InstanceMessage cases[] = {
      {InstanceRequest, {}},
      {InstanceRequest, "kwin-1234_TIME567"},
      {InstanceRequest, "a start id with blanks\\ and \"quotes\""},
      {InstanceReply, {}},
      {0xFFFFFFFFu, {}},
  };
  for (const auto& message : cases) {
    const std::string line = EncodeInstanceMessage(message);
    ASSERT_EQ(line.back(), '\n');
    // The decoder takes the line without its newline, so the check above must pass first, or this
    // would cut off a byte of the message.
    const auto read = DecodeInstanceMessage(std::string_view(line).substr(0, line.size() - 1));
    ASSERT_TRUE(read) << line;
    EXPECT_EQ(read->Kind, message.Kind);
    EXPECT_EQ(read->Token, message.Token);
  }
  // With an empty token the line ends right after the kind, with no blank.
  EXPECT_EQ(EncodeInstanceMessage({InstanceReply, {}}), "POMERAL-INSTANCE 2 2\n");
}

// An unfit token costs only itself: the request still goes out, exactly as if the token were
// empty.
TEST(InstanceWire, TokensThatCannotTravelAreLeftOut) {
  for (const std::string& token : {std::string("tab\t"), std::string("line\nfeed"), std::string(257, 'x'),
                                  std::string("caf\xC3\xA9")})
    EXPECT_EQ(EncodeInstanceMessage({InstanceRequest, token}), "POMERAL-INSTANCE 2 1\n") << token;
}

TEST(InstanceWire, AnythingElseIsRefused) {
  const char* cases[] = {
      "",
      "hello",
      "POMERAL-INSTANCE 1 1 0",  // another version
      "pomeral-instance 2 1",
      "POMERAL-INSTANCE 2",
      "POMERAL-INSTANCE 2 -1",
      "POMERAL-INSTANCE 2 +1",
      "POMERAL-INSTANCE 2 0x10",
      "POMERAL-INSTANCE 2 4294967296",  // beyond 32 bits
      "POMERAL-INSTANCE  2 1",
      "POMERAL-INSTANCE 2 1 ",
      "POMERAL-INSTANCE 2 1\r",
  };
  for (const char* line : cases) EXPECT_FALSE(DecodeInstanceMessage(line)) << '"' << line << '"';
  // Well formed up to the token, so only its length can get it refused. The encoder drops such a
  // token, while the decoder rejects the whole line.
  const std::string longToken = "POMERAL-INSTANCE 2 1 " + std::string(257, 't');
  EXPECT_FALSE(DecodeInstanceMessage(longToken));
}
