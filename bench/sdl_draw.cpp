// The cost of drawing through the layer against a bare SDL loop: 3,000
// rotated, alpha-blended, colour-tinted sprites drawn with DrawImage, and the
// same 3,000 drawn with SDL_RenderCopyExF straight onto the same renderer, in
// one run. Counters: ratio (whole frame, drawing finished), submit_ratio (the
// draw calls alone, where the layer's own work shows). Two cases: one tint and
// alpha for every sprite (/0), and a tint and alpha of each sprite's own, as
// fading particles have (/1). Target: both ratios <= 1.2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/graphics.h"
#include "bench/sdl_timing.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using namespace platform;

constexpr int kSprites = 3000;
constexpr int kSize = 32;
constexpr float kAlpha = 0.6f;
constexpr int kRed = 255, kGreen = 200, kBlue = 120;

struct Sprite {
  float x, y, rotation;
  int red, green, blue;
  float alpha;
};

// A soft disc, white so that the tint shows.
TPixmap Disc() {
  TPixmap p = CreatePixmap(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f, dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
      float d = std::sqrt(dx * dx + dy * dy) / (kSize / 2.0f);
      auto a = static_cast<uint32_t>(d >= 1 ? 0 : (1 - d) * 255);
      WritePixel(p, x, y, (a << 24) | 0x00FFFFFFu);
    }
  }
  return p;
}

std::vector<Sprite> Scatter() {
  std::vector<Sprite> s(kSprites);
  uint32_t seed = 12345;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (Sprite& sp : s) {
    sp = {next() * 800.0f, next() * 600.0f, next() * 360.0f, 0, 0, 0, 0};
    sp.red = static_cast<int>(next() * 255);
    sp.green = static_cast<int>(next() * 255);
    sp.blue = static_cast<int>(next() * 255);
    sp.alpha = 0.2f + next() * 0.8f;
  }
  return s;
}

void BM_DrawImageAgainstBareSdl(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) {
    state.SkipWithError("no X display: run under Xvfb (./test.sh does)");
    return;
  }
  if (sdl::Renderer() == nullptr) Graphics(800, 600, 32, 60);
  SDL_Renderer* r = sdl::Renderer();
  if (r == nullptr) {
    state.SkipWithError("the display did not open");
    return;
  }
  const bool changing = state.range(0) != 0;
  const std::vector<Sprite> sprites = Scatter();
  TPixmap disc = Disc();
  TImage image = LoadImage(disc);
  MidHandleImage(image);

  // The bare loop's own texture of the same pixels, set up the same way.
  SDL_Texture* bare = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
  SDL_UpdateTexture(bare, nullptr, disc->pixels.data(), kSize * 4);
  SDL_SetTextureScaleMode(bare, SDL_ScaleModeLinear);
  SDL_SetTextureBlendMode(bare, SDL_BLENDMODE_BLEND);

  auto drawBare = [&] {
    SDL_SetTextureColorMod(bare, kRed, kGreen, kBlue);
    SDL_SetTextureAlphaMod(bare, static_cast<Uint8>(std::lround(kAlpha * 255)));
    const SDL_FPoint centre{kSize / 2.0f, kSize / 2.0f};
    for (const Sprite& s : sprites) {
      if (changing) {
        SDL_SetTextureColorMod(bare, static_cast<Uint8>(s.red), static_cast<Uint8>(s.green),
                               static_cast<Uint8>(s.blue));
        SDL_SetTextureAlphaMod(bare, static_cast<Uint8>(std::lround(s.alpha * 255)));
      }
      SDL_FRect dst{s.x - centre.x, s.y - centre.y, static_cast<float>(kSize), static_cast<float>(kSize)};
      SDL_RenderCopyExF(r, bare, nullptr, &dst, s.rotation, &centre, SDL_FLIP_NONE);
    }
  };
  auto drawOurs = [&] {
    SetBlend(ALPHABLEND);
    SetAlpha(kAlpha);
    SetColor(kRed, kGreen, kBlue);
    SetScale(1, 1);
    for (const Sprite& s : sprites) {
      if (changing) {
        SetColor(s.red, s.green, s.blue);
        SetAlpha(s.alpha);
      }
      SetRotation(s.rotation);
      DrawImage(image, s.x, s.y);
    }
  };

  // Each frame draws both loops back to back and keeps their ratios; the
  // median of those stands up to a machine that is busy with other work now
  // and then, where a ratio of sums would not.
  // Untimed frames first: the renderer builds its shaders and caches on the
  // first draws, which would be charged to whichever loop came first.
  for (int warm = 0; warm < 3; ++warm) {
    drawBare();
    drawOurs();
    Finish(r);
  }
  std::vector<double> frameRatios, submitRatios;
  double bareTotal = 0, oursTotal = 0, bareSubmit = 0, oursSubmit = 0;
  bool oursFirst = false;
  for (auto _ : state) {
    double total[2] = {0, 0}, submit[2] = {0, 0};  // [0] bare, [1] ours
    for (int pass = 0; pass < 2; ++pass) {
      const bool ours = (pass == 0) == oursFirst;
      Cls();
      Finish(r);
      uint64_t t0 = SDL_GetPerformanceCounter();
      if (ours) {
        drawOurs();
      } else {
        drawBare();
      }
      uint64_t t1 = SDL_GetPerformanceCounter();
      Finish(r);
      uint64_t t2 = SDL_GetPerformanceCounter();
      submit[ours ? 1 : 0] = Seconds(t0, t1);
      total[ours ? 1 : 0] = Seconds(t0, t2);
    }
    oursFirst = !oursFirst;  // neither loop always runs on a warm cache
    frameRatios.push_back(total[1] / total[0]);
    submitRatios.push_back(submit[1] / submit[0]);
    bareTotal += total[0];
    oursTotal += total[1];
    bareSubmit += submit[0];
    oursSubmit += submit[1];
  }
  SDL_DestroyTexture(bare);

  auto median = [](std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
  };
  const double frames = static_cast<double>(state.iterations());
  const double ratio = median(frameRatios);
  state.counters["ratio"] = ratio;
  state.counters["submit_ratio"] = median(submitRatios);
  state.counters["ours_ms"] = oursTotal * 1000 / frames;
  state.counters["bare_ms"] = bareTotal * 1000 / frames;
  state.counters["ours_submit_us"] = oursSubmit * 1e6 / frames;
  state.counters["bare_submit_us"] = bareSubmit * 1e6 / frames;
  state.counters["within_1.2x"] = ratio <= 1.2 && median(submitRatios) <= 1.2 ? 1 : 0;
  if (ratio > 1.2) std::fprintf(stderr, "sdl_draw: DrawImage costs %.3fx the bare loop (target 1.2x)\n", ratio);
}
// A fixed number of frame pairs, so that the median has enough samples
// whatever minimum time the run asks for.
BENCHMARK(BM_DrawImageAgainstBareSdl)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a benchmark of the picture
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  EndGraphics();
  return 0;
}
