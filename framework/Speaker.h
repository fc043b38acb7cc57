// The PC speaker, reached two ways: a blocking tone, or the interval timer's ports.
#pragma once

#include <cstdint>

namespace zarn {

class Beeper {
 public:
  virtual ~Beeper() = default;
  // Sounds a tone of the given pitch and length; returns when it has ended.
  virtual void Beep(int frequency, int milliseconds) = 0;
};

class SpeakerPorts {
 public:
  virtual ~SpeakerPorts() = default;
  virtual std::uint8_t In(std::uint16_t port) = 0;
  virtual void Out(std::uint16_t port, std::uint8_t value) = 0;
};

// The ones in use; the program installs the real ones at start. Until then,
// and whenever given nullptr, silent stand-ins are used.
Beeper& TheBeeper();
void InstallBeeper(Beeper* beeper);
SpeakerPorts& TheSpeakerPorts();
void InstallSpeakerPorts(SpeakerPorts* ports);

// True exactly while a tone drives the speaker through the interval timer's ports.
extern bool SpeakerSounding;
// The interval timer's channel 2 driving the speaker; 18 Hz and below is silence.
void SpeakerOn(std::uint16_t frequency);
void SpeakerOff();

}  // namespace zarn
