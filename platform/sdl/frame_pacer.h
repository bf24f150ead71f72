// When the next frame may be presented: 60 frames a second, by the display's
// vertical sync where it runs at that rate, otherwise by the clock.
#pragma once

#include <cstdint>

namespace platform::sdl {

// Whether a display refreshing `refresh` times a second can pace a game
// asking for `hz` by its vertical sync (59.94 Hz panels report 59 or 60;
// 0 means the rate is unknown).
bool DisplayPacesAt(int refresh, int hz);

class FramePacer {
 public:
  FramePacer() = default;
  FramePacer(uint64_t ticksPerSecond, int hz, bool vsync);

  // Told the time when a frame is ready, before it is presented; returns the
  // time until which the caller waits before presenting it (`now` or earlier:
  // no wait). Waiting before the present, not after it, puts every present on
  // its slot whatever the frame's work took.
  uint64_t Due(uint64_t now);
  // Told the time right after each present (vertical sync: it has waited).
  void Presented(uint64_t now);

  // Vertical sync in charge. Turns false for good when presents keep coming
  // back much sooner than a frame (a driver that accepts vsync but does not
  // wait, as virtual displays do), and the clock takes over.
  bool vsync() const { return vsync_; }

 private:
  uint64_t period_ = 1;
  bool vsync_ = false;
  uint64_t due_ = 0;   // the last frame's due time (0: none yet)
  uint64_t last_ = 0;  // the last present (vsync)
  int quick_ = 0;      // presents in a row that did not wait
};

}  // namespace platform::sdl
