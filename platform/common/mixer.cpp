// Our own mixer: voices with a gain, a loop flag and a playing state, summed
// with saturation. Every change of a voice happens under the one lock, which
// the SDL audio callback takes too (through Mix).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/sound_decode.h"
#include "platform/files.h"
#include "platform/resources.h"

namespace platform {

namespace {

// Both lists keep room for every voice that can sound, reserved before the
// audio thread ever runs, so that neither the callback nor a game-thread call
// under the lock allocates. A voice that ends in the mixer is moved to
// g_finished; the game's thread releases it outside the lock, so no sound is
// ever freed on the audio thread.
std::vector<TChannel> g_playing;   // strong: a voice nobody holds plays on
std::vector<TChannel> g_finished;  // ended in the mixer; released on the game's thread
std::vector<TChannel> g_released;  // the game thread's side of the hand-back
std::vector<std::shared_ptr<VoiceStream>> g_streams;  // rings let go with them

void ReserveLists() {
  g_playing.reserve(mixer::MAX_CHANNELS);
  // A voice reaches g_finished once per pass between two releases, and every
  // game-thread call that unplays a voice releases right after.
  g_finished.reserve(2 * mixer::MAX_CHANNELS + 2);
  g_released.reserve(2 * mixer::MAX_CHANNELS + 2);
  g_streams.reserve(2 * mixer::MAX_CHANNELS + 2);
}

const bool g_reserved = [] {
  ReserveLists();
  return true;
}();

// Voices that ended during a mix are released here, outside the lock, and so
// are the rings of streams that no longer play.
void ReleaseFinished() {
  {
    std::lock_guard<std::mutex> lock(mixer::Mutex());
    if (g_finished.empty()) return;
    for (TChannel& c : g_finished) {
      // Only the game's thread starts voices, and it is here: one that reads
      // as stopped stays stopped until this returns.
      if (!c->playing) g_streams.push_back(std::move(c->stream));
      g_released.push_back(std::move(c));
    }
    g_finished.clear();
  }
  g_released.clear();
  g_streams.clear();
}

void Finish(std::vector<TChannel>::iterator it) {
  (*it)->playing = false;
  g_finished.push_back(std::move(*it));
  g_playing.erase(it);
}

void Unplay(Channel* channel) {
  auto it = std::find_if(g_playing.begin(), g_playing.end(), [&](const TChannel& c) { return c.get() == channel; });
  if (it != g_playing.end()) {
    Finish(it);
  } else {
    channel->playing = false;
  }
}

// Adds `n` frames of a streamed voice, from absolute frame `at` on, into
// `dst`: the head while the first pass is in it, then what the ring holds;
// frames the decoder has not reached (or has passed) stay silent.
void AddStream(const VoiceStream& vs, int64_t at, long n, float k, float* dst) {
  const Sound& sound = *vs.sound;
  const int64_t stop = at + n;
  const int64_t head_to = std::min<int64_t>(stop, sound.decoded);
  for (int64_t a = at; a < head_to; ++a) {
    const size_t i = static_cast<size_t>(a) * 2;
    const size_t o = static_cast<size_t>(a - at) * 2;
    dst[o] += static_cast<float>(sound.samples[i]) * k;
    dst[o + 1] += static_cast<float>(sound.samples[i + 1]) * k;
  }
  const int64_t from = std::max({at, vs.ready_from, static_cast<int64_t>(sound.decoded)});
  const int64_t to = std::min(stop, vs.ready_to);
  for (int64_t a = from; a < to; ++a) {
    const int16_t* src = vs.ring.get() + static_cast<size_t>(a % vs.capacity) * 2;
    const size_t o = static_cast<size_t>(a - at) * 2;
    dst[o] += static_cast<float>(src[0]) * k;
    dst[o + 1] += static_cast<float>(src[1]) * k;
  }
}

// Advances every playing voice by `frames`, adding their samples into `acc`
// (2 * frames floats) when it is not null. Under the lock.
void Run(float* acc, long frames) {
  if (frames <= 0) return;
  for (size_t v = 0; v < g_playing.size();) {
    Channel& voice = *g_playing[v];
    Sound& sound = *voice.sound;
    VoiceStream* stream = voice.stream.get();
    const float k = voice.volume / 32768.0f;
    long pos = voice.position;
    long done = 0;
    bool ended = false;
    while (done < frames) {
      if (pos >= sound.frames) {
        if (!sound.loop || sound.frames <= 0) {
          ended = true;
          break;
        }
        pos = 0;
      }
      const long n = std::min(frames - done, sound.frames - pos);
      if (acc != nullptr) {
        float* dst = acc + static_cast<size_t>(done) * 2;
        if (stream != nullptr) {
          // Streamed frames are decoded ahead by the decoder, never here.
          AddStream(*stream, stream->played, n, k, dst);
        } else {
          const int16_t* src = sound.samples.data() + static_cast<size_t>(pos) * 2;
          for (long i = 0; i < n * 2; ++i) dst[i] += static_cast<float>(src[i]) * k;
        }
      }
      if (stream != nullptr) stream->played += n;
      pos += n;
      done += n;
    }
    if (!ended && pos >= sound.frames && !sound.loop) ended = true;
    voice.position = ended ? sound.frames : pos;
    if (ended) {
      Finish(g_playing.begin() + static_cast<ptrdiff_t>(v));
    } else {
      ++v;
    }
  }
}

float Saturate(float v) { return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v); }

}  // namespace

Channel::Channel() = default;
Channel::~Channel() = default;

namespace mixer {

std::mutex& Mutex() {
  static std::mutex mutex;
  return mutex;
}

void Mix(float* out, long frames) {
  if (frames <= 0) return;
  std::fill(out, out + frames * CHANNELS, 0.0f);
  std::lock_guard<std::mutex> lock(Mutex());
  Run(out, frames);
  for (long i = 0; i < frames * CHANNELS; ++i) out[i] = Saturate(out[i]);
}

void MixS16(int16_t* out, long frames) {
  // A buffer of fixed size, mixed into chunk by chunk: the callback never
  // allocates whatever the device asks for.
  constexpr long kChunk = 1024;
  static float scratch[kChunk * CHANNELS];
  while (frames > 0) {
    const long n = std::min(frames, kChunk);
    Mix(scratch, n);
    for (long i = 0; i < n * CHANNELS; ++i) {
      const float v = scratch[i] * 32768.0f;
      out[i] = static_cast<int16_t>(v >= 32767.0f ? 32767.0f : v);
    }
    out += n * CHANNELS;
    frames -= n;
  }
}

void Advance(long frames) {
  std::lock_guard<std::mutex> lock(Mutex());
  Run(nullptr, frames);
}

std::vector<TChannel> Playing() {
  std::lock_guard<std::mutex> lock(Mutex());
  return g_playing;
}

void Reset() {
  std::vector<TChannel> drop;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    for (const TChannel& c : g_playing) c->playing = false;
    drop.swap(g_playing);
    drop.insert(drop.end(), g_finished.begin(), g_finished.end());
    g_finished.clear();
    ReserveLists();
  }
}

void DecodeStreams(long ahead) {
  // The streams of the playing voices, taken under the lock; the decoding
  // itself runs outside it.
  std::vector<std::shared_ptr<VoiceStream>> streams;
  {
    std::lock_guard<std::mutex> lock(Mutex());
    for (const TChannel& c : g_playing) {
      if (c->stream) streams.push_back(c->stream);
    }
  }
  std::lock_guard<std::mutex> one(DecoderMutex());
  for (const auto& stream : streams) Refill(*stream, ahead);
}

void DecodeAndMix(float* out, long frames) {
  // In steps well inside the smallest ring, each decoded just before it is
  // mixed, so that the mix never waits on a decoder it cannot see.
  constexpr long kStep = 4096;
  for (long done = 0; done < frames;) {
    const long n = std::min(kStep, frames - done);
    DecodeStreams(n);
    Mix(out + done * CHANNELS, n);
    done += n;
  }
}

std::mutex& DecoderMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace mixer

// The limit is on voices that sound, not on channel objects: the game keeps
// finished channels around (the sound manager recycles its wrappers only on
// some calls), and idle ones must never use up the mixer.
TChannel AllocChannel() {
  ReleaseFinished();
  {
    std::lock_guard<std::mutex> lock(mixer::Mutex());
    if (g_playing.size() >= static_cast<size_t>(mixer::MAX_CHANNELS)) return nullptr;
  }
  return std::make_shared<Channel>();
}

TChannel PlaySound(const TSound& sound, const TChannel& channel) {
  TChannel voice = channel ? channel : AllocChannel();
  if (!voice || !sound) return voice;
  // The ring is made here, on the game's thread; the decoder thread opens
  // the stream and fills it, while the voice starts on the sound's head.
  std::shared_ptr<VoiceStream> stream = NewVoiceStream(sound);
  std::shared_ptr<VoiceStream> previous_stream;
  TSound previous;
  {
    std::lock_guard<std::mutex> lock(mixer::Mutex());
    Unplay(voice.get());
    previous = std::move(voice->sound);
    voice->sound = sound;
    voice->position = 0;
    // The old ring goes out with `stream`, after the lock.
    stream.swap(voice->stream);
    // With every voice sounding, the new one stays silent (it reads as ended)
    // and keeps no ring.
    if (sound->frames > 0 && g_playing.size() < static_cast<size_t>(mixer::MAX_CHANNELS)) {
      voice->playing = true;
      g_playing.push_back(voice);
    } else {
      previous_stream.swap(voice->stream);
    }
  }
  ReleaseFinished();
  return voice;
}

void SetChannelVolume(const TChannel& channel, float volume) {
  if (!channel) return;
  // A negative or undefined gain would turn the wave over or poison the sum.
  if (std::isnan(volume) || volume < 0.0f) volume = 0.0f;
  std::lock_guard<std::mutex> lock(mixer::Mutex());
  channel->volume = volume;
}

// Read without the lock: the flag is atomic and turns false only as the
// voice leaves the mixer, so a finished channel asked every frame costs no
// lock and no search.
bool ChannelPlaying(const TChannel& channel) { return channel && channel->playing; }

void StopChannel(const TChannel& channel) {
  // Only the game's thread starts voices: one that reads as stopped is out of
  // the mixer already.
  if (!channel || !channel->playing) return;
  {
    std::lock_guard<std::mutex> lock(mixer::Mutex());
    Unplay(channel.get());
  }
  ReleaseFinished();
}

long SoundLength(const TSound& sound) {
  if (!sound) return 0;
  std::lock_guard<std::mutex> lock(mixer::Mutex());
  return sound->frames;
}

TSound LoadSound(const std::string& url, int flags) {
  const bool loop = (flags & SOUND_LOOP) != 0;
  // Embedded blocks stay for the program's life: a streamed one is read in
  // place instead of copied.
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (url.rfind(INCBIN_PREFIX, 0) == 0 && IncbinData(url.substr(std::strlen(INCBIN_PREFIX)), data, size)) {
    return size != 0 ? DecodeOgg(data, size, loop) : nullptr;
  }
  std::vector<uint8_t> bytes;
  if (!LoadBytes(url, bytes) || bytes.empty()) return nullptr;
  return DecodeOgg(std::move(bytes), loop);
}

}  // namespace platform
