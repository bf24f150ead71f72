#include "platform/sdl/frame_pacer.h"

#include <cstdlib>

namespace platform::sdl {

namespace {
// Presents that return in under half a frame this many times in a row mean
// the vertical sync is not waiting.
constexpr int kQuickPresents = 20;
}  // namespace

bool DisplayPacesAt(int refresh, int hz) { return refresh > 0 && hz > 0 && std::abs(refresh - hz) <= 1; }

FramePacer::FramePacer(uint64_t ticksPerSecond, int hz, bool vsync)
    : period_(ticksPerSecond / static_cast<uint64_t>(hz > 0 ? hz : 60)), vsync_(vsync) {
  if (period_ == 0) period_ = 1;
}

uint64_t FramePacer::Due(uint64_t now) {
  if (vsync_) return now;
  // Due times step by whole periods, so short hiccups are made up and the
  // rate holds on average; more than a frame behind, the count starts again
  // from now instead of rushing through the backlog.
  uint64_t due = due_ + period_;
  if (due_ == 0 || now > due + period_) due = now;
  due_ = due;
  return due;
}

void FramePacer::Presented(uint64_t now) {
  if (!vsync_) return;
  if (last_ != 0 && now - last_ < period_ / 2) {
    if (++quick_ >= kQuickPresents) {
      vsync_ = false;
      due_ = now;
    }
  } else {
    quick_ = 0;
  }
  last_ = now;
}

}  // namespace platform::sdl
