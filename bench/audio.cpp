// How long the game's thread waits for the mixer: a device thread mixes
// 1,024 frames at a time as SDL's callback would, a decoder thread keeps the
// music decoded ahead, and the game plays, stops and asks about effects while
// the music streams. Counters in microseconds: the longest, the 99.9th
// percentile and the median game-thread call, the longest mix (on a busy
// machine the longest figures are the scheduler's: a thread preempted while
// it holds the lock), and the reference: one decoding step of the music,
// which the mix used to run under the lock the game waits for.
#include <benchmark/benchmark.h>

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

void BM_GameThreadWaitForTheMixer(benchmark::State& state) {
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  platform::headless::Reset();
  for (auto _ : state) {
    // The reference: a decoding step, timed on a sound of its own.
    platform::TSound fresh = platform::LoadSound("incbin::music/brainfluid01.ogg", platform::SOUND_LOOP);
    const auto step_start = Clock::now();
    platform::DecodeAhead(*fresh, 2 * platform::DECODE_STEP_FRAMES);
    const double step_us = Micros(Clock::now() - step_start);

    platform::TSound music = platform::LoadSound("incbin::music/brainfluid01.ogg", platform::SOUND_LOOP);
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
    platform::TChannel voice = platform::PlaySound(music);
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
    state.counters["decode_step_us"] = step_us;
  }
}
BENCHMARK(BM_GameThreadWaitForTheMixer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
