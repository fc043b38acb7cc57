/*
 * Turns an effect number into one or more tones and sends each to the system object's PlayTone or
 * to the PC speaker. The speaker path uses the blocking Beeper when IsNTPlatform is set, and
 * otherwise programs the timer ports and waits out the tone itself.
 */
#include "framework/Sound.h"

#include "framework/Delay.h"
#include "framework/ProgramStart.h"
#include "framework/ProgramValues.h"
#include "framework/Speaker.h"
#include "framework/System.h"

namespace zarn {

bool SpeakerSounding = false;

const std::array<std::uint16_t, 8> EffectFrequencies = {750, 200, 200, 500, 650, 400, 440, 880};
const std::array<std::int32_t, 8> EffectDurations = {100, 400, 50, 10, 100, 250, 250, 250};

namespace {

constexpr std::uint16_t TimerData = 0x42;
constexpr std::uint16_t TimerControl = 0x43;
constexpr std::uint16_t SpeakerControl = 0x61;
constexpr std::uint32_t TimerClockHz = 1193181;
constexpr std::uint8_t SpeakerBits = 0x03;  // timer gate and speaker data enable

void SpeakerTone(int frequency, int duration) {
  if (IsNTPlatform) {
    TheBeeper().Beep(frequency & 0xFFFF, duration);
  } else {
    SpeakerSounding = true;
    SpeakerOn(static_cast<std::uint16_t>(frequency));
    Delay(duration);
    SpeakerOff();
    SpeakerSounding = false;
  }
  // The pause follows a tone on both speaker paths, so repeated tones are heard apart.
  Delay(50);
}

}  // namespace

void PlaySoundEffect(std::uint8_t effect) {
  if (!TheSystem->SoundOn() || effect >= EffectFrequencies.size()) return;
  if (effect == 0) {
    for (int i = 0; i < 4; ++i)
      SoundTone(static_cast<std::uint16_t>(EffectFrequencies[0] + 40 * i), EffectDurations[0]);
  } else if (effect == 4) {
    for (int i = 0; i < 2; ++i) SoundTone(EffectFrequencies[4], EffectDurations[4]);
  } else {
    SoundTone(EffectFrequencies[effect], EffectDurations[effect]);
  }
}

void SoundTone(int frequency, int duration) {
  if (!TheSystem->UsingPCSpeaker()) {
    TheSystem->PlayTone(duration, frequency);
    return;
  }
  SpeakerTone(frequency, duration);
}

void SpeakerOn(std::uint16_t frequency) {
  // The divisor must fit 16 bits: 1193181 / 18 is 66287, too large, while 19 Hz gives 62799.
  if (frequency <= 18) return;
  const std::uint16_t divisor = static_cast<std::uint16_t>(TimerClockHz / frequency);
  SpeakerPorts& ports = TheSpeakerPorts();
  const std::uint8_t control = ports.In(SpeakerControl);
  // The timer is set up only when the speaker bits are not both clear beforehand fails to apply,
  // that is, when it was silent; a speaker already on just gets a new divisor.
  if ((control & SpeakerBits) == 0) {
    ports.Out(SpeakerControl, control | SpeakerBits);
    ports.Out(TimerControl, 0xB6);
  }
  // The low byte goes out before the high one: 750 Hz gives 1590, sent as 0x36 and then 0x06.
  ports.Out(TimerData, static_cast<std::uint8_t>(divisor & 0xFF));
  ports.Out(TimerData, static_cast<std::uint8_t>(divisor >> 8));
}

void SpeakerOff() {
  SpeakerPorts& ports = TheSpeakerPorts();
  // The port is read first so that its other bits keep their values.
  ports.Out(SpeakerControl, ports.In(SpeakerControl) & ~SpeakerBits);
}

}  // namespace zarn
