/*
 * Plays WAV images from memory, reads and sets the wave output volume, and beeps. Playing and
 * volume calls first look for a wave device, and without one do nothing or return a default. No
 * state is kept here: PlaySound's current sound belongs to the process, so Stop() needs no handle.
 */
#include "platform/win32/Win32SoundOutput.h"

#include <windows.h>
#include <mmsystem.h>

namespace {

constexpr std::uint32_t kFullVolume = 0xFFFFFFFF;

// SND_NODEFAULT: an image the system cannot play stays silent instead of ringing its default.
constexpr DWORD kFromMemory = SND_MEMORY | SND_NODEFAULT;

bool HasWaveOutput() { return waveOutGetNumDevs() > 0; }

}  // namespace

void Win32SoundOutput::PlaySync(const std::uint8_t* image, std::size_t size) {
  if (!image || size == 0 || !HasWaveOutput()) return;
  PlaySoundA(reinterpret_cast<LPCSTR>(image), nullptr, kFromMemory | SND_SYNC);
}

// Returns while the sound still plays, so image must stay in memory until it ends or is stopped.
// With loop it repeats until Stop() or another sound replaces it.
void Win32SoundOutput::PlayAsync(const std::uint8_t* image, std::size_t size, bool loop) {
  if (!image || size == 0 || !HasWaveOutput()) return;
  PlaySoundA(reinterpret_cast<LPCSTR>(image), nullptr, kFromMemory | SND_ASYNC | (loop ? SND_LOOP : 0));
}

void Win32SoundOutput::Stop() { PlaySoundA(nullptr, nullptr, 0); }

// The volume of the first wave output device, as PlaySound plays through the mapper to it.
std::uint32_t Win32SoundOutput::GetVolume() {
  DWORD volume = 0;
  if (!HasWaveOutput() || waveOutGetVolume(reinterpret_cast<HWAVEOUT>(0), &volume) != MMSYSERR_NOERROR)
    return kFullVolume;
  return volume;
}

void Win32SoundOutput::SetVolume(std::uint32_t volume) {
  if (HasWaveOutput()) waveOutSetVolume(reinterpret_cast<HWAVEOUT>(0), volume);
}

bool Win32SoundOutput::HasSeparateChannelVolume() {
  WAVEOUTCAPSA caps{};
  if (!HasWaveOutput() || waveOutGetDevCapsA(0, &caps, sizeof caps) != MMSYSERR_NOERROR) return false;
  return (caps.dwSupport & WAVECAPS_LRVOLUME) != 0;
}

void Win32Beeper::Beep(int frequency, int milliseconds) {
  // The system's Beep takes 37 to 32767 Hz.
  if (frequency < 37 || frequency > 32767 || milliseconds <= 0) return;
  ::Beep(static_cast<DWORD>(frequency), static_cast<DWORD>(milliseconds));
}
