/*
 * Writes one byte to /dev/full, where writes fail for lack of space, and expects EStreamWriteError
 * from the stream.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/linux/file/FileStream.h"

using namespace zarn;

namespace {

TEST(FileStream, FullDeviceIsAWriteError) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  TFileStream full("/dev/full", TFileStream::Mode::Create);
  EXPECT_THROW(full.Write("x", 1), EStreamWriteError);
}

}  // namespace
