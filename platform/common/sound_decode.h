// Ogg Vorbis bytes to a Sound, and the decoding ahead of long sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/common/backend.h"

namespace platform {

// Sounds up to this many frames are decoded whole at load; longer ones keep
// their decoder and are decoded as they play.
constexpr long DECODE_WHOLE_FRAMES = 2 * mixer::SAMPLE_RATE;
// What a long sound decodes at load, and then at least per step.
constexpr long DECODE_STEP_FRAMES = 16384;

// Null when the bytes are no Ogg Vorbis stream we can play (more than two
// channels, no audio, unreadable).
TSound DecodeOgg(std::vector<uint8_t> bytes, bool loop);

// Decodes until at least `frames` frames (or the whole sound) are in
// sound.samples. The decoding runs outside the mixer's lock; only the
// hand-over of the new frames takes it, briefly. Call from one thread at a
// time per sound (the decoder thread, or the game's thread where no decoder
// runs). A stream that breaks off ends the sound where it broke.
void DecodeAhead(Sound& sound, long frames);

}  // namespace platform
