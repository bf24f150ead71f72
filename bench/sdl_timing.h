// What the benchmarks that race the SDL backend against bare SDL share: waiting
// until the renderer has really drawn, and the performance counter in seconds.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "platform/sdl/sdl_backend.h"

// Waits until the renderer has really drawn what was queued (one pixel read).
inline void Finish(SDL_Renderer* r) {
  SDL_RenderFlush(r);
  uint32_t px = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  benchmark::DoNotOptimize(px);
}

inline double Seconds(uint64_t from, uint64_t to) {
  return static_cast<double>(to - from) / static_cast<double>(SDL_GetPerformanceFrequency());
}
