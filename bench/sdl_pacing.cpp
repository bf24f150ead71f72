// Frame pacing of the loading screen in a real window (run under Xvfb, where
// no vertical sync paces the display): the game's own loading screen loads
// every resource of the game, one a frame, through the frame loop's steps,
// and the gaps between presents are measured right after each present.
// Counters in milliseconds: longest and median present-to-present gap, the
// longest work of a frame (Cls to the end of Render), and the two gaps as
// ratios of 16.67 ms. Targets: longest gap within 1.1, median within 1.02.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "game/TGameFont.h"
#include "game/TGlorboidGame.h"
#include "platform/graphics.h"
#include "platform/resources.h"
#include "platform/sdl/sdl_backend.h"
#include "util/TGameStateSplash.h"
#include "util/TInput.h"
#include "util/TPlayArea.h"
#include "util/TSoundManager.h"

namespace {

double Millis(uint64_t ticks) {
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

void BM_LoadingScreenPresentGaps(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) {
    state.SkipWithError("no X display: run under Xvfb (./test.sh does)");
    return;
  }
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  for (auto _ : state) {
    platform::Graphics(800, 600, 32, 60);
    if (platform::GraphicsWidth() == 0) {
      state.SkipWithError("the display did not open");
      return;
    }
    platform::AutoMidHandle(true);
    TGameFont::Initialise(TGlorboidGame::FONT, TGlorboidGame::FONT_SIZE);
    auto sounds = std::make_shared<TSoundManager>();
    sounds->InitialiseSoundManager(8, 8, 50);
    auto splash = TGameStateSplash::Create(0, std::make_shared<TInput>(), TPlayArea::Create(0, 0, 800, 600),
                                           sounds, TGlorboidGame::LoadingImages(),
                                           TGlorboidGame::LoadingSounds(), TGlorboidGame::LoadingLoops());
    std::vector<uint64_t> presents;
    uint64_t longest_work = 0;
    for (;;) {
      const uint64_t start = SDL_GetPerformanceCounter();
      platform::Cls();
      const int e = splash->Update();
      splash->Render();
      longest_work = std::max(longest_work, SDL_GetPerformanceCounter() - start);
      platform::Delay(1);
      platform::Flip(-1);
      presents.push_back(platform::sdl::LastPresent());
      if (e == TGameState::EVENT_DONE) break;
    }
    std::vector<uint64_t> gaps;
    for (size_t i = 1; i < presents.size(); ++i) gaps.push_back(presents[i] - presents[i - 1]);
    std::sort(gaps.begin(), gaps.end());
    const double frame = 1000.0 / 60.0;
    const double longest = gaps.empty() ? 0 : Millis(gaps.back());
    const double median = gaps.empty() ? 0 : Millis(gaps[gaps.size() / 2]);
    state.counters["frames"] = static_cast<double>(presents.size());
    state.counters["longest_gap_ms"] = longest;
    state.counters["median_gap_ms"] = median;
    state.counters["longest_work_ms"] = Millis(longest_work);
    state.counters["longest_ratio"] = longest / frame;
    state.counters["median_ratio"] = median / frame;
    splash.reset();
    sounds->Stop();
    platform::EndGraphics();
  }
}
BENCHMARK(BM_LoadingScreenPresentGaps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
