// Ogg Vorbis bytes to a Sound, and the streaming of long sounds: each voice
// that plays one reads it through a small ring of its own, kept filled ahead
// of the voice by the decoder (a thread beside the audio device, or the
// headless mixer just before it mixes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/common/backend.h"

namespace platform {

// Sounds up to this many frames are decoded whole at load; longer ones stream.
constexpr long DECODE_WHOLE_FRAMES = 2 * mixer::SAMPLE_RATE;
// What a streamed sound decodes at load and keeps: its voices start on it
// while their own decoders open, so a sound is heard from the frame it is
// played in whatever the decoder thread is doing.
constexpr long HEAD_FRAMES = 16384;
// A playing stream's ring, about 1.5 s: room for the decoder to stay a second
// ahead of the voice and refill it in half-second steps.
constexpr long RING_FRAMES = 65536;

// The encoded bytes of a streamed sound: the embedded block itself, or a copy
// of a file's bytes. Shared by the sound and the decoders of its voices.
struct SoundBytes {
  std::vector<uint8_t> owned;
  const uint8_t* data = nullptr;
  size_t size = 0;
};

// One decoder reading a SoundBytes (shared code only).
struct SoundReader;

// The streaming side of one voice that plays a streamed sound. Frames are
// counted from the voice's start across every pass of a loop ("absolute"),
// so a frame's place in the ring (absolute % capacity) never depends on the
// loop: frame a is position a % sound.frames of the sound.
struct VoiceStream {
  TSound sound;  // fixed: its frames, loop flag, head and bytes never change
  long capacity = 0;  // ring frames
  std::unique_ptr<int16_t[]> ring;  // 2 * capacity, stereo
  // Under mixer::Mutex(). The mixer reads frame a from the sound's head while
  // a < sound.decoded (the first pass only), else from the ring when
  // ready_from <= a < ready_to, else it is silent: a decoder that fell behind
  // is heard as a gap, never as old or repeated samples.
  int64_t played = 0;
  int64_t ready_from = 0;
  int64_t ready_to = 0;
  // The decoder's own (under mixer::DecoderMutex()).
  std::unique_ptr<SoundReader> reader;
  int64_t next = -1;  // the absolute frame the reader produces next (-1: not placed)

  VoiceStream();
  ~VoiceStream();
};

// Null when the bytes are no Ogg Vorbis stream we can play (more than two
// channels, no audio, unreadable). The first form keeps the bytes (a file's);
// the second reads bytes that stay valid for the program's life (a block of
// the embedded table) without copying them.
TSound DecodeOgg(std::vector<uint8_t> bytes, bool loop);
TSound DecodeOgg(const uint8_t* data, size_t size, bool loop);

// The streaming side of a new voice of `sound`; null unless it streams.
// Allocates its ring: call on the game's thread, outside the mixer's lock.
std::shared_ptr<VoiceStream> NewVoiceStream(const TSound& sound);

// When fewer than `ahead` frames past the voice's position are ready, decodes
// until the ring is full (or the sound's end). The decoding runs outside the
// mixer's lock, into ring slots the mixer cannot be reading; only the
// hand-over of the new frames takes the lock. Calls are serialised by
// mixer::DecoderMutex(), which the caller holds. Where the stream ends early
// or breaks, the rest of its pass is silence: the sound keeps the length it
// announced, so every voice's place in it stays right.
void Refill(VoiceStream& stream, long ahead);

}  // namespace platform
