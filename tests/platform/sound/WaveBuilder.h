// Builds small RIFF/WAVE images for the sound tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct WaveFormat {
  std::uint16_t formatTag = 1;
  std::uint16_t channels = 1;
  std::uint32_t rate = 44100;
  std::uint16_t bits = 16;
};

inline void Append16(std::vector<std::uint8_t>& v, std::uint16_t x) {
  v.push_back(static_cast<std::uint8_t>(x));
  v.push_back(static_cast<std::uint8_t>(x >> 8));
}

inline void Append32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  Append16(v, static_cast<std::uint16_t>(x));
  Append16(v, static_cast<std::uint16_t>(x >> 16));
}

inline void AppendChunk(std::vector<std::uint8_t>& v, const char* id, const std::vector<std::uint8_t>& body) {
  v.insert(v.end(), id, id + 4);
  Append32(v, static_cast<std::uint32_t>(body.size()));
  v.insert(v.end(), body.begin(), body.end());
  if (body.size() % 2) v.push_back(0);
}

inline std::vector<std::uint8_t> FormatChunk(const WaveFormat& f) {
  std::vector<std::uint8_t> body;
  Append16(body, f.formatTag);
  Append16(body, f.channels);
  Append32(body, f.rate);
  Append32(body, f.rate * f.channels * (f.bits / 8));
  Append16(body, static_cast<std::uint16_t>(f.channels * (f.bits / 8)));
  Append16(body, f.bits);
  return body;
}

// "RIFF", size, "WAVE", then the given chunks; the RIFF size is fixed up at the end.
inline std::vector<std::uint8_t> RiffWave(const std::vector<std::uint8_t>& chunks) {
  std::vector<std::uint8_t> image = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
  image.insert(image.end(), chunks.begin(), chunks.end());
  const auto riffSize = static_cast<std::uint32_t>(image.size() - 8);
  std::memcpy(image.data() + 4, &riffSize, 4);  // tests run on little-endian machines
  return image;
}

inline std::vector<std::uint8_t> WaveImage(const WaveFormat& f, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> chunks;
  AppendChunk(chunks, "fmt ", FormatChunk(f));
  AppendChunk(chunks, "data", data);
  return RiffWave(chunks);
}

// 16-bit little-endian samples as bytes.
inline std::vector<std::uint8_t> Samples16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> bytes;
  for (const auto s : samples) Append16(bytes, static_cast<std::uint16_t>(s));
  return bytes;
}

// A varied pattern of n bytes, so that misplaced or repeated bytes show.
inline std::vector<std::uint8_t> Pattern(std::size_t n) {
  std::vector<std::uint8_t> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}
