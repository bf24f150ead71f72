// Our own mixer: voices with a gain, a loop flag and a playing state, summed
// with saturation. Every change of a voice happens under the one lock, which
// the SDL audio callback takes too (through Mix).
#include <algorithm>
#include <cmath>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/sound_decode.h"
#include "platform/files.h"

namespace platform {

namespace {

std::vector<TChannel> g_playing;   // strong: a voice nobody holds plays on
std::vector<TChannel> g_finished;  // ended in the mixer; released on the game's thread
std::vector<float> g_scratch;

// Voices that ended during a mix are released here, outside the lock, so
// that no sound is freed on the audio thread.
void ReleaseFinished() {
  std::vector<TChannel> drop;
  {
    std::lock_guard<std::mutex> lock(mixer::Mutex());
    drop.swap(g_finished);
  }
}

void Unplay(Channel* channel) {
  channel->playing = false;
  auto it = std::find_if(g_playing.begin(), g_playing.end(), [&](const TChannel& c) { return c.get() == channel; });
  if (it != g_playing.end()) {
    g_finished.push_back(std::move(*it));
    g_playing.erase(it);
  }
}

// Advances every playing voice by `frames`, adding their samples into `acc`
// (2 * frames floats) when it is not null. Under the lock.
void Run(float* acc, long frames) {
  if (frames <= 0) return;
  for (size_t v = 0; v < g_playing.size();) {
    Channel& voice = *g_playing[v];
    Sound& sound = *voice.sound;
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
      long n = std::min(frames - done, sound.frames - pos);
      if (acc != nullptr) {
        DecodeAhead(sound, pos + n);
        // A broken stream may have ended the sound short of pos + n.
        n = std::min(n, sound.decoded - pos);
        if (n <= 0) continue;
        const int16_t* src = sound.samples.data() + static_cast<size_t>(pos) * 2;
        float* dst = acc + static_cast<size_t>(done) * 2;
        for (long i = 0; i < n * 2; ++i) dst[i] += static_cast<float>(src[i]) * k;
      }
      pos += n;
      done += n;
    }
    if (!ended && pos >= sound.frames && !sound.loop) ended = true;
    voice.position = ended ? sound.frames : pos;
    if (ended) {
      voice.playing = false;
      g_finished.push_back(std::move(g_playing[v]));
      g_playing.erase(g_playing.begin() + static_cast<ptrdiff_t>(v));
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
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(Mutex());
  g_scratch.assign(static_cast<size_t>(frames) * CHANNELS, 0.0f);
  Run(g_scratch.data(), frames);
  for (long i = 0; i < frames * CHANNELS; ++i) {
    const float v = Saturate(g_scratch[static_cast<size_t>(i)]) * 32768.0f;
    out[i] = static_cast<int16_t>(v >= 32767.0f ? 32767.0f : v);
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
  }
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
  TSound previous;
  {
    std::lock_guard<std::mutex> lock(mixer::Mutex());
    Unplay(voice.get());
    previous = std::move(voice->sound);
    voice->sound = sound;
    voice->position = 0;
    // With every voice sounding, the new one stays silent (it reads as ended).
    if (sound->frames > 0 && g_playing.size() < static_cast<size_t>(mixer::MAX_CHANNELS)) {
      voice->playing = true;
      g_playing.push_back(voice);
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

bool ChannelPlaying(const TChannel& channel) {
  if (!channel) return false;
  std::lock_guard<std::mutex> lock(mixer::Mutex());
  return channel->playing;
}

void StopChannel(const TChannel& channel) {
  if (!channel) return;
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
  std::vector<uint8_t> bytes;
  if (!LoadBytes(url, bytes) || bytes.empty()) return nullptr;
  return DecodeOgg(std::move(bytes), (flags & SOUND_LOOP) != 0);
}

}  // namespace platform
