// Ten minutes of scripted play (the replay test's player, game after game)
// at full speed on the headless backend, with the heap in use sampled every
// ten seconds. The heap breathes with every game (pools refilled, bursts
// come and go), so flat means its high-water mark stops rising: growth_kb is
// the peak of the last five minutes above the peak of minutes one to five.
// Target: flat after the first minute (growth_kb not above 0, give or take
// allocator noise).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "bench/play_scene.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "tests/support/replay_script.h"

extern "C" const platform::EmbeddedFile glorboidz_embedded_files[] __attribute__((weak));

namespace {

constexpr int kMinute = 60 * 60;
constexpr int kFrames = 10 * kMinute;
constexpr int kSample = 10 * 60;

double HeapKb() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / 1024.0;
}

void BM_TenMinuteReplay(benchmark::State& state) {
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  platform::headless::Reset();
  platform::Graphics(800, 600, 32, 60);
  PlayServices services;
  for (auto _ : state) {
    platform::SeedRnd(20261215);
    auto play = services.NewGame();
    int games = 1, frame = 0;
    double atMinute = 0, early = 0, late = 0, end = 0;
    RunReplay(
        kFrames,
        [&] {
          platform::Cls();
          services.sounds->Update();
          services.controls->Poll();
          const int event = play->Update();
          play->Render();
          platform::Flip(0);
          platform::headless::ClearStateCalls();
          ++frame;
          if (frame % kSample == 0) {
            const double heap = HeapKb();
            if (frame == kMinute) atMinute = heap;
            if (frame >= kMinute && frame <= 5 * kMinute) early = std::max(early, heap);
            if (frame > 5 * kMinute) late = std::max(late, heap);
            end = heap;
          }
          return event;
        },
        [&](int) {
          play = services.NewGame();
          ++games;
        });
    state.counters["games"] = games;
    state.counters["heap_at_1min_kb"] = atMinute;
    state.counters["heap_end_kb"] = end;
    state.counters["heap_peak_1_5min_kb"] = early;
    state.counters["heap_peak_5_10min_kb"] = late;
    state.counters["growth_kb"] = late - early;
    if (late - early > 64) {
      std::fprintf(stderr, "play_replay: heap peak rose %.0f kB in the last five minutes\n",
                   late - early);
    }
  }
}
BENCHMARK(BM_TenMinuteReplay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
