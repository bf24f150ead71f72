// Frame pacing of the loading screen in a real window (run under Xvfb, where
// no vertical sync paces the display): the game's own loading screen loads
// every resource of the game, one a frame, through the frame loop's steps,
// and the gaps between presents are measured right after each present.
//
// Three ways, alternated round by round so that all meet the same load on a
// shared machine, each round in a process of its own that starts cold, as the
// game does: "ahead", the game's way, where the pictures are decoded on their
// own thread and a loading frame only uploads them; "inframe", where each
// loading frame decodes its picture itself; and "drawonly", the floor, the
// same picture drawn and paced for as many frames with nothing loaded, whose
// gaps are what the present itself varies (Mesa's software rasteriser and the
// X server, outside the game). For each way, over the rounds: the longest and
// the median present-to-present gap as ratios of 16.67 ms (longest_ratio the
// worst round, median_ratio the median round), the longest work of a frame in
// ms (Cls to the end of Render), the frames whose work passed 12 ms (and of
// those, the ones that opened a sound) and the gaps past 1.1 x 16.67 ms
// (summed). Targets for "ahead": longest gap within
// 1.1, median within 1.02; where "drawonly" itself passes 1.1, the rest is
// the present's.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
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

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr int kRounds = 3;

double Millis(uint64_t ticks) {
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

struct Round {
  int frames = 0;
  double longest_gap = 0, median_gap = 0, longest_work = 0;
  int slow_frames = 0, long_gaps = 0;
  int slow_sounds = 0;  // of the slow frames, those that opened a sound
};

enum Way { AHEAD, INFRAME, DRAWONLY };
const char* const kWayNames[] = {"ahead", "inframe", "drawonly"};

// One whole loading screen in a freshly opened display; false when the
// display does not open.
bool LoadOnce(Way way, Round& out) {
  platform::Graphics(800, 600, 32, 60);
  if (platform::GraphicsWidth() == 0) return false;
  platform::AutoMidHandle(true);
  TGameFont::Initialise(TGlorboidGame::FONT, TGlorboidGame::FONT_SIZE);
  auto sounds = std::make_shared<TSoundManager>();
  sounds->InitialiseSoundManager(8, 8, 50);
  auto splash = TGameStateSplash::Create(0, std::make_shared<TInput>(), TPlayArea::Create(0, 0, 800, 600), sounds,
                                         TGlorboidGame::LoadingImages(), TGlorboidGame::LoadingSounds(),
                                         TGlorboidGame::LoadingLoops());
  // The reference: no list, so each picture is decoded in its own frame.
  if (way != AHEAD) platform::DecodeImagesAhead({});
  // As many frames as the loading takes: one a resource, then the one that reports done.
  const size_t frames = splash->images.size() + splash->sounds.size() + splash->loops.size() + 1;
  std::vector<uint64_t> presents;
  for (;;) {
    const uint64_t start = SDL_GetPerformanceCounter();
    platform::Cls();
    int e = TGameState::EVENT_OK;
    const int images = splash->ImageCount;
    if (way != DRAWONLY) {
      e = splash->Update();
    } else if (presents.size() + 1 >= frames) {
      e = TGameState::EVENT_DONE;
    }
    splash->Render();
    const double work = Millis(SDL_GetPerformanceCounter() - start);
    out.longest_work = std::max(out.longest_work, work);
    if (work > 12.0) {
      ++out.slow_frames;
      if (e == TGameState::EVENT_OK && splash->ImageCount == images) ++out.slow_sounds;
    }
    platform::Delay(1);
    platform::Flip(-1);
    presents.push_back(platform::sdl::LastPresent());
    if (e == TGameState::EVENT_DONE) break;
  }
  std::vector<double> gaps;
  for (size_t i = 1; i < presents.size(); ++i) gaps.push_back(Millis(presents[i] - presents[i - 1]));
  std::sort(gaps.begin(), gaps.end());
  out.frames = static_cast<int>(presents.size());
  out.longest_gap = gaps.empty() ? 0 : gaps.back();
  out.median_gap = gaps.empty() ? 0 : gaps[gaps.size() / 2];
  out.long_gaps = static_cast<int>(std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 1.1 * kFrameMs; }));
  splash.reset();
  sounds->Stop();
  platform::EndGraphics();
  return true;
}

// LoadOnce in a child process; false when it did not run to the end.
bool LoadInChild(Way way, Round& out) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    Round r;
    const bool ok = LoadOnce(way, r) && write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    _exit(ok ? 0 : 1);
  }
  close(fds[1]);
  const bool got = pid > 0 && read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
  close(fds[0]);
  int status = 0;
  if (pid > 0) waitpid(pid, &status, 0);
  return got;
}

void Report(benchmark::State& state, const std::string& way, std::vector<Round> rounds) {
  Round worst;
  for (const Round& r : rounds) {
    worst.longest_gap = std::max(worst.longest_gap, r.longest_gap);
    worst.longest_work = std::max(worst.longest_work, r.longest_work);
    worst.slow_frames += r.slow_frames;
    worst.slow_sounds += r.slow_sounds;
    worst.long_gaps += r.long_gaps;
  }
  std::sort(rounds.begin(), rounds.end(), [](const Round& a, const Round& b) { return a.median_gap < b.median_gap; });
  state.counters[way + "_longest_ratio"] = worst.longest_gap / kFrameMs;
  state.counters[way + "_median_ratio"] = rounds[rounds.size() / 2].median_gap / kFrameMs;
  state.counters[way + "_longest_work_ms"] = worst.longest_work;
  state.counters[way + "_slow_frames"] = worst.slow_frames;
  state.counters[way + "_slow_sound_frames"] = worst.slow_sounds;
  state.counters[way + "_long_gaps"] = worst.long_gaps;
  state.counters["frames"] = rounds.front().frames;
}

void BM_LoadingScreenPresentGaps(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) {
    state.SkipWithError("no X display: run under Xvfb (./test.sh does)");
    return;
  }
  // Registered before the children fork; SDL starts in each child alone.
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  for (auto _ : state) {
    std::vector<Round> rounds[3];
    for (int round = 0; round < kRounds; ++round) {
      for (Way way : {AHEAD, INFRAME, DRAWONLY}) {
        Round r;
        if (!LoadInChild(way, r)) {
          state.SkipWithError("the display did not open");
          return;
        }
        rounds[way].push_back(r);
      }
    }
    for (Way way : {AHEAD, INFRAME, DRAWONLY}) Report(state, kWayNames[way], rounds[way]);
  }
}
BENCHMARK(BM_LoadingScreenPresentGaps)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
