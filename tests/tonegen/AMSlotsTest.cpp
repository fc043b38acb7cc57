/*
 * Exercises the eight AM slots of TToneGen and the shadow values that AMAmplitude, AMFrequency and
 * AMWaveform report. Selecting a level with SetAMLevel loads its slot into the shadows, and the
 * setters then write to both. ResetAM and SetAMParameter change slots without refreshing the
 * shadows, so the tests look at both sides before and after a selection. The stream tests build
 * their data word by word with Bytes and check the layout, surplus entries and input that ends
 * early.
 */
#include <algorithm>
#include <sstream>

#include "tests/tonegen/ToneGenFixture.h"

using namespace zarn;

namespace {

std::string Bytes(std::initializer_list<std::uint32_t> words) {
  std::string s;
  for (std::uint32_t w : words) {
    // The low byte goes first whatever the host's byte order: 7 becomes 07 00 00 00.
    for (int i = 0; i < 4; ++i) s += static_cast<char>(w >> (8 * i));
  }
  return s;
}

TEST_F(ToneGenTest, ResetAMLeavesTheShadows) {
  TToneGen& t = Tone();
  t.SetAMLevel(TTGAMLevel::tgAMLevel3);
  t.SetAMAmplitude(40);
  t.SetAMFrequency(7.5f);
  EXPECT_EQ(t.AMSlots().amplitudes[2], 40);
  t.ResetAM();
  EXPECT_EQ(t.AMSlots().amplitudes[2], 0);
  // A slot's default frequency is half its number, so the third slot, at index 2, goes back to
  // 1.5.
  EXPECT_EQ(t.AMSlots().frequencies[2], 1.5f);
  EXPECT_EQ(t.AMAmplitude(), 40);
  EXPECT_EQ(t.AMFrequency(), 7.5f);
  t.SetAMLevel(TTGAMLevel::tgAMLevel3);
  EXPECT_EQ(t.AMAmplitude(), 0);
  EXPECT_EQ(t.AMFrequency(), 1.5f);
}

TEST_F(ToneGenTest, SetAMParameterStoresUncheckedUntilTheSlotIsSelected) {
  TToneGen& t = Tone();
  t.SetAMParameter(TTGAMLevel::tgAMLevel5, 150, 2.0f, TTGWave::tgSquare);
  EXPECT_EQ(t.AMSlots().amplitudes[4], 150);
  EXPECT_EQ(t.AMSlots().waveforms[4], TTGWave::tgSquare);
  EXPECT_EQ(t.AMAmplitude(), 0);  // the shadows still show slot 1
  t.SetAMLevel(TTGAMLevel::tgAMLevel5);
  // Selecting the slot limits 150 to 100, and the limited value is also written back to the slot,
  // as the last check shows.
  EXPECT_EQ(t.AMAmplitude(), 100);
  EXPECT_EQ(t.AMWaveform(), TTGWave::tgSquare);
  EXPECT_EQ(t.AMFrequency(), 2.0f);
  EXPECT_EQ(t.AMSlots().amplitudes[4], 100);
}

TEST_F(ToneGenTest, WriteAMDataOfAFreshComponent) {
  std::ostringstream out;
  Tone().WriteAMData(out);
  // The stream opens with the highest index, not the count. Eight entries of three words follow,
  // so the size is 4 + 8 * 12 = 100.
  std::string expected = Bytes({7});
  for (int i = 0; i < 8; ++i) expected += Bytes({0, 0, std::bit_cast<std::uint32_t>((i + 1) / 2.0f)});
  EXPECT_EQ(out.str().size(), 100u);
  EXPECT_EQ(out.str(), expected);
}

TEST_F(ToneGenTest, ReadAMDataTakesLowBitsAndSkipsEntriesPastTheEighth) {
  TToneGen& t = Tone();
  std::string data = Bytes({9});
  for (std::uint32_t i = 0; i < 10; ++i) {
    // The high bits are noise that must be dropped. Entry 7 holds 0xABCD0007 and 0x12345602 and is
    // read as amplitude 7, waveform 2 and frequency 8.75.
    data += Bytes({0xABCD0000u + i, 0x12345600u + (i % 5), std::bit_cast<std::uint32_t>(i * 1.25f)});
  }
  std::istringstream in(data);
  t.ReadAMData(in);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(t.AMSlots().amplitudes[i], i);
    EXPECT_EQ(t.AMSlots().waveforms[i], static_cast<TTGWave>(i % 5));
    EXPECT_EQ(t.AMSlots().frequencies[i], i * 1.25f);
  }
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof());  // all ten entries were read
}

TEST_F(ToneGenTest, ReadAMDataThatEndsEarlyKeepsTheSlotsReadBeforeIt) {
  TToneGen& t = Tone();
  // The first entry is complete; the second breaks off after its amplitude, and that 44 must not
  // reach the slot.
  std::istringstream in(Bytes({7, 33, 1, std::bit_cast<std::uint32_t>(3.0f), 44}));
  EXPECT_THROW(t.ReadAMData(in), EReadError);
  EXPECT_EQ(t.AMSlots().amplitudes[0], 33);
  EXPECT_EQ(t.AMSlots().amplitudes[1], 0);
  // Read as a signed number this highest index is -1, so there are no entries and nothing is
  // missing.
  std::istringstream negative(Bytes({0xFFFFFFFFu}));
  EXPECT_NO_THROW(t.ReadAMData(negative));
}

TEST_F(ToneGenTest, LevelsBeyondTheEighthSlotChangeNothing) {
  TToneGen& t = Tone();
  const TAMSlots before = t.AMSlots();
  const auto ninth = static_cast<TTGAMLevel>(8);
  t.SetAMParameter(ninth, 50, 2, TTGWave::tgSquare);
  t.SetAMLevel(ninth);
  EXPECT_EQ(t.SetAMNote(ninth, "A"), 0.0f);
  EXPECT_EQ(t.AMLevel(), TTGAMLevel::tgAMLevel1);
  EXPECT_EQ(t.AMSlots().amplitudes, before.amplitudes);
  EXPECT_EQ(t.AMSlots().frequencies, before.frequencies);
}

TEST_F(ToneGenTest, AnUnknownWaveformIsSilent) {
  TToneGen& t = Tone();
  t.SetWaveform(static_cast<TTGWave>(9));
  ASSERT_TRUE(t.Prepare());
  // The samples begin after the 44-byte wave header.
  const std::uint8_t* data = t.GetDataBuffer() + 44;
  EXPECT_TRUE(std::all_of(data, data + 19200, [](std::uint8_t b) { return b == 0; }));
}

}  // namespace
