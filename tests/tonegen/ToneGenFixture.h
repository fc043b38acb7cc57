// A tone generator test with the recording sound output and the real file system installed.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#ifdef _WIN32
#include "platform/win32/file/Win32FileSystem.h"
using NativeFileSystem = zarn::Win32FileSystem;
#else
#include "platform/linux/file/PosixFileSystem.h"
using NativeFileSystem = zarn::PosixFileSystem;
#endif
#include "tests/fakes/FakeSoundOutput.h"
#include "tonegen/ToneGen.h"

namespace zarn {

class ToneGenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallSoundOutput(&sound);
    InstallFileSystem(&files);
  }
  void TearDown() override {
    tone.reset();
    InstallSoundOutput(nullptr);
    InstallFileSystem(nullptr);
  }

  TToneGen& Tone() {
    if (!tone) tone = std::make_unique<TToneGen>(nullptr);
    return *tone;
  }

  // Each build stops the output before freeing the old image, as does each playback.
  std::size_t Builds() const {
    using K = FakeSoundOutput::Kind;
    return sound.Count(K::Stop) - sound.Count(K::PlaySync) - sound.Count(K::PlayAsync) -
           sound.Count(K::PlayLoop);
  }

  FakeSoundOutput sound;
  NativeFileSystem files;
  std::unique_ptr<TToneGen> tone;
};

// Little-endian reads from an image.
inline std::uint32_t U32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24);
}
inline std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
inline std::int16_t S16(const std::uint8_t* p) { return static_cast<std::int16_t>(U16(p)); }

}  // namespace zarn
