// The play screen's frame at full load on the headless backend (see
// play_scene.h): update and drawing, with the heap allocations of a steady
// frame counted. Targets: under 0.5 ms a frame; no allocation.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "bench/play_scene.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"

extern "C" const platform::EmbeddedFile glorboidz_embedded_files[] __attribute__((weak));

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Every allocation of the program goes through these (malloc and free
// underneath, which GCC cannot see match).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

void Frame(PlayScene& scene) {
  platform::Cls();
  scene.sounds->Update();
  scene.controls->Poll();
  scene.Update();
  scene.Render();
  platform::Flip(0);
  platform::headless::ClearStateCalls();
}

void BM_PlayFrameFullLoad(benchmark::State& state) {
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  platform::headless::Reset();
  platform::Graphics(800, 600, 32, 60);
  PlayScene scene;
  // Settle: the bursts slow to a stop, every bar width and buffer is made.
  for (int i = 0; i < 300; ++i) Frame(scene);
  const long before = g_allocations.load();
  long frames = 0;
  for (auto _ : state) {
    Frame(scene);
    ++frames;
  }
  const long allocations = g_allocations.load() - before;
  state.counters["allocations_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["draws"] = static_cast<double>(platform::headless::LastFrameDraws().size());
  state.counters["glorboids"] = static_cast<double>(scene.play->glorboids.size());
  state.counters["antiglorbs"] = static_cast<double>(scene.play->antiglorbs->Count());
  state.counters["pods"] = static_cast<double>(scene.play->powerpods->Count());
  if (allocations != 0) {
    std::fprintf(stderr, "play: %ld heap allocations in %ld steady frames (target 0)\n", allocations,
                 frames);
  }
}
BENCHMARK(BM_PlayFrameFullLoad)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
