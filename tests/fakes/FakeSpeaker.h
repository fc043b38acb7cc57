// A beeper and speaker ports that record what they were asked.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/Speaker.h"

namespace zarn {

// Beeps go into a list as frequency and length pairs, while port traffic goes through a small
// register map and a text log.
class FakeBeeper : public Beeper {
 public:
  std::vector<std::pair<int, int>> Beeps;  // frequency, milliseconds
  void Beep(int frequency, int milliseconds) override { Beeps.emplace_back(frequency, milliseconds); }
};

class FakeSpeakerPorts : public SpeakerPorts {
 public:
  // Tests may preset a port here; a later Out replaces the value.
  std::map<std::uint16_t, std::uint8_t> Values;
  std::vector<std::string> Log;  // "in 61", "out 43 b6"

  std::uint8_t In(std::uint16_t port) override {
    Log.push_back(Hex("in", port));
    // A port not yet set reads 0, and the lookup adds it to the map.
    return Values[port];
  }
  void Out(std::uint16_t port, std::uint8_t value) override {
    Log.push_back(Hex("out", port) + " " + Hex2(value));
    Values[port] = value;
  }

 private:
  // Two lower-case digits, low byte only: 0xb6 gives "b6", and port 0x61 logs as "61".
  static std::string Hex2(unsigned v) {
    static const char* digits = "0123456789abcdef";
    return {digits[(v >> 4) & 15], digits[v & 15]};
  }
  static std::string Hex(const char* op, std::uint16_t port) { return std::string(op) + " " + Hex2(port); }
};

}  // namespace zarn
