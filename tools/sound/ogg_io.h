// Ogg Vorbis in and out of memory: the generator encodes every sound, then
// decodes its own file again to check what a player will actually hear
// (Vorbis can overshoot the input's peak and smear a loop's seam).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "synth.h"

namespace sfx {

// Encodes at 44.1 kHz with variable bit rate (quality -0.1 .. 1.0). Fixed
// stream serial numbers keep the output identical from run to run.
std::vector<uint8_t> EncodeVorbis(const Audio& audio, float quality, int serial);

// Decodes a whole file; false (with a reason) when it is not Ogg Vorbis.
bool DecodeVorbis(const std::vector<uint8_t>& file, Audio* audio, int* rate, std::string* error);

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace sfx
