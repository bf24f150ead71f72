// How long the game's thread waits for the mixer: a device thread mixes
// 1,024 frames at a time as SDL's callback would, a decoder thread keeps the
// music's ring filled ahead, and the game plays, stops and asks about effects
// while the music streams. Counters in microseconds: the longest, the 99.9th
// percentile and the median game-thread call, the longest mix (on a busy
// machine the longest figures are the scheduler's: a thread preempted while
// it holds the lock), the game thread's PlaySound of the music, and for
// reference one refill of the music's ring (half a ring of decoding), which
// runs outside the lock the game waits for.
//
// And what streaming keeps, in KiB, for the game's streamed sounds (those
// longer than two seconds, as the game loads them): whole_kib, what decoding
// them whole held (reserved at load, resident once played through);
// reserved_kib, what they keep from load on (their heads); ring_kib and
// decoder_kib, what one playing voice of the music adds (its ring, and its
// own Vorbis decoder as the heap grew when it opened), let go when it stops;
// resident_kib, the sounds plus the music playing.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "platform/common/backend.h"
#include "platform/common/sound_decode.h"
#include "platform/headless.h"
#include "platform/resources.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

double HeapBytes() { return static_cast<double>(mallinfo2().uordblks); }

// The streamed sounds among the embedded ones, loaded as the game loads them.
std::vector<platform::TSound> StreamedSounds() {
  std::vector<platform::TSound> out;
  for (const std::string& name : platform::IncbinNames()) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".ogg") != 0) continue;
    const bool loop = name.rfind("music/", 0) == 0;
    platform::TSound sound = platform::LoadSound("incbin::" + name, loop ? platform::SOUND_LOOP : 0);
    if (sound && sound->stream) out.push_back(sound);
  }
  return out;
}

void MemoryCounters(benchmark::State& state, const platform::TSound& music) {
  double whole = 0, reserved = 0;
  for (const platform::TSound& s : StreamedSounds()) {
    whole += 4.0 * static_cast<double>(s->frames);
    reserved += 2.0 * static_cast<double>(s->samples.capacity());
  }
  const double before = HeapBytes();
  platform::TChannel voice = platform::PlaySound(music);
  const double with_ring = HeapBytes();
  platform::mixer::DecodeStreams(platform::mixer::SAMPLE_RATE);
  const double with_decoder = HeapBytes();
  const double ring = 4.0 * static_cast<double>(voice->stream->capacity);
  platform::StopChannel(voice);
  state.counters["streams"] = static_cast<double>(StreamedSounds().size());
  state.counters["whole_kib"] = whole / 1024;
  state.counters["reserved_kib"] = reserved / 1024;
  state.counters["ring_kib"] = ring / 1024;
  state.counters["voice_heap_kib"] = (with_ring - before) / 1024;
  state.counters["decoder_kib"] = (with_decoder - with_ring) / 1024;
  state.counters["resident_kib"] = (reserved + with_decoder - before) / 1024;
}

void BM_GameThreadWaitForTheMixer(benchmark::State& state) {
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  platform::headless::Reset();
  for (auto _ : state) {
    platform::TSound music = platform::LoadSound("incbin::music/brainfluid01.ogg", platform::SOUND_LOOP);
    if (!music || !music->stream) {
      state.SkipWithError("the music did not load as a stream");
      return;
    }
    MemoryCounters(state, music);
    // The reference: one refill of a playing voice's ring, half a ring on.
    double step_us = 0;
    {
      std::shared_ptr<platform::VoiceStream> ring = platform::NewVoiceStream(music);
      std::lock_guard<std::mutex> one(platform::mixer::DecoderMutex());
      platform::Refill(*ring, ring->capacity);
      {
        std::lock_guard<std::mutex> lock(platform::mixer::Mutex());
        ring->played += ring->capacity / 2;
      }
      const auto step_start = Clock::now();
      platform::Refill(*ring, ring->capacity);
      step_us = Micros(Clock::now() - step_start);
    }

    platform::TSound effect = platform::LoadSound("incbin::fx/digiburst01.ogg");
    if (!music || !effect) {
      state.SkipWithError("the embedded sounds did not load");
      return;
    }
    std::atomic<bool> done{false};
    std::atomic<double> longest_mix{0};
    std::thread device([&] {
      std::vector<int16_t> buffer(2 * 1024);
      while (!done.load()) {
        const auto t = Clock::now();
        platform::mixer::MixS16(buffer.data(), 1024);
        const double us = Micros(Clock::now() - t);
        if (us > longest_mix.load()) longest_mix = us;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    });
    std::thread decoder([&] {
      while (!done.load()) {
        platform::mixer::DecodeStreams(platform::mixer::SAMPLE_RATE);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
    const auto play_start = Clock::now();
    platform::TChannel voice = platform::PlaySound(music);
    const double play_us = Micros(Clock::now() - play_start);
    std::vector<double> waits;
    std::vector<platform::TChannel> effects;
    const auto end = Clock::now() + std::chrono::milliseconds(1500);
    while (Clock::now() < end) {
      auto t = Clock::now();
      effects.push_back(platform::PlaySound(effect));
      waits.push_back(Micros(Clock::now() - t));
      for (const auto& e : effects) {
        t = Clock::now();
        platform::ChannelPlaying(e);
        waits.push_back(Micros(Clock::now() - t));
      }
      if (effects.size() > 8) {
        t = Clock::now();
        platform::StopChannel(effects.front());
        waits.push_back(Micros(Clock::now() - t));
        effects.erase(effects.begin());
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    done = true;
    device.join();
    decoder.join();
    platform::StopChannel(voice);
    for (const auto& e : effects) platform::StopChannel(e);
    std::sort(waits.begin(), waits.end());
    state.counters["calls"] = static_cast<double>(waits.size());
    state.counters["longest_wait_us"] = waits.empty() ? 0 : waits.back();
    state.counters["median_wait_us"] = waits.empty() ? 0 : waits[waits.size() / 2];
    state.counters["p999_wait_us"] = waits.empty() ? 0 : waits[waits.size() * 999 / 1000];
    state.counters["longest_mix_us"] = longest_mix.load();
    state.counters["play_music_us"] = play_us;
    state.counters["refill_step_us"] = step_us;
  }
}
BENCHMARK(BM_GameThreadWaitForTheMixer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
