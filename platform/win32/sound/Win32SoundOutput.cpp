#include "platform/win32/sound/Win32SoundOutput.h"

#include <windows.h>
#include <mmsystem.h>

namespace zarn {

namespace {

// SND_NODEFAULT: an image the system cannot play stays silent instead of ringing its default.
constexpr DWORD kFromMemory = SND_MEMORY | SND_NODEFAULT;
// The wave mapper: PlaySound plays through it.
const HWAVEOUT kMapper = reinterpret_cast<HWAVEOUT>(static_cast<UINT_PTR>(WAVE_MAPPER));

}  // namespace

bool Win32SoundOutput::DeviceReady() {
  if (checked_) return hasDevice_;
  checked_ = true;
  hasDevice_ = waveOutGetNumDevs() > 0;
  WAVEOUTCAPSA caps{};
  deviceHasVolume_ = hasDevice_ && waveOutGetDevCapsA(WAVE_MAPPER, &caps, sizeof caps) == MMSYSERR_NOERROR &&
                     (caps.dwSupport & WAVECAPS_VOLUME) != 0;
  ApplyVolume();
  return hasDevice_;
}

// A device with one level takes the low half, the left channel's.
void Win32SoundOutput::ApplyVolume() {
  if (!hasDevice_ || !deviceHasVolume_) return;
  DWORD current = 0;
  if (waveOutGetVolume(kMapper, &current) == MMSYSERR_NOERROR && current == volume_) return;
  waveOutSetVolume(kMapper, volume_);
}

void Win32SoundOutput::SetVolume(std::uint32_t volume) {
  volume_ = volume;
  if (checked_) ApplyVolume();
}

void Win32SoundOutput::PlaySync(const std::uint8_t* image, std::size_t size) {
  if (!image || size == 0 || !DeviceReady()) return;
  played_ = true;
  PlaySoundA(reinterpret_cast<LPCSTR>(image), nullptr, kFromMemory | SND_SYNC);
}

void Win32SoundOutput::PlayAsync(const std::uint8_t* image, std::size_t size, bool loop) {
  if (!image || size == 0 || !DeviceReady()) return;
  played_ = true;
  PlaySoundA(reinterpret_cast<LPCSTR>(image), nullptr, kFromMemory | SND_ASYNC | (loop ? SND_LOOP : 0));
}

void Win32SoundOutput::Stop() {
  if (played_) PlaySoundA(nullptr, nullptr, 0);
}

void Win32Beeper::Beep(int frequency, int milliseconds) {
  if (frequency < 37 || frequency > 32767 || milliseconds <= 0) return;
  ::Beep(static_cast<DWORD>(frequency), static_cast<DWORD>(milliseconds));
}

}  // namespace zarn
