// The system object's tone generator: created with the system object, set up for
// short synchronous square tones, freed with it.
#include "framework/System.h"
#include "tonegen/ToneGen.h"

namespace zarn {

void TSystem::CreateToneGen() {
  FToneGen = std::make_unique<TToneGen>(nullptr);
  FToneGen->SetLeftVolume(50);
  FToneGen->SetRightVolume(50);
  FToneGen->SetAsync(false);
  FToneGen->SetWaveform(TTGWave::tgSquare);
  FToneGen->SetQuality(TTGQuality::tgLoQ);
  FToneGen->SetResolution(TTGResolution::tg16Bit);
  FToneGen->SetStereo(false);
  FToneGen->SetLoop(false);
}

void TSystem::PlayTone(int duration, int frequency) {
  if (!FToneGen) return;  // a timetable window has no tone generator
  FToneGen->SetDuration(static_cast<std::int16_t>(duration));
  FToneGen->SetFrequency(static_cast<std::int16_t>(frequency));
  FToneGen->Play();
}

int TSystem::SpeakerVolume() const { return FToneGen ? 100 - FToneGen->LeftVolume() : 0; }

void TSystem::SetSpeakerVolume(int volume) {
  if (!FToneGen) return;
  // 100 - volume in 16 bits, wrapping like the property's own width; unsigned arithmetic
  // keeps the most negative volumes defined.
  const auto level = static_cast<std::int16_t>(static_cast<std::uint16_t>(100u - static_cast<unsigned>(volume)));
  FToneGen->SetLeftVolume(level);
  FToneGen->SetRightVolume(level);
}

}  // namespace zarn
