// PNG pictures through the Windows Imaging Component, which every Windows since XP SP3 has.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zarn {

// Encodes a top-down picture of 32-bit pixels (blue, green, red, unused) as PNG bytes.
// False, with why set, when the imaging component cannot be had or fails.
bool EncodePng(int width, int height, const std::uint8_t* pixels, std::vector<std::uint8_t>& png, std::string& why);

}  // namespace zarn
