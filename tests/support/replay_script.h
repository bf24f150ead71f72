// The scripted player of the replay test and the replay benchmark: keeps
// turning and firing, thrusts now and then, brakes; plays game after game,
// as the application starts a new one after game over.
#pragma once

#include <cstddef>
#include <iterator>

#include "platform/headless.h"

struct ReplayStep {
  int frames;
  int keys[3];  // held for those frames; 0: none
};

// Cursor keys and Z, the default game bindings.
inline constexpr ReplayStep kReplayScript[] = {
    {40, {90, 37, 0}}, {12, {38, 0, 0}}, {50, {90, 0, 0}},  {30, {90, 39, 0}}, {10, {40, 0, 0}},
    {60, {90, 37, 0}}, {8, {38, 39, 0}}, {45, {90, 0, 0}},  {20, {0, 0, 0}},   {35, {90, 39, 40}},
};

inline void HoldReplayStep(const ReplayStep& s, bool down) {
  for (int key : s.keys) {
    if (key == 0) continue;
    if (down) {
      platform::headless::KeyPress(key);
    } else {
      platform::headless::KeyRelease(key);
    }
  }
}

// Runs `frames` frames of the script. frame() runs one frame of the screen
// in play and returns its event; on EVENT_DONE (1) game_over(frame number)
// is called, which reads the result and starts the next game.
template <class Frame, class GameOver>
void RunReplay(int frames, Frame frame, GameOver game_over) {
  size_t step = 0;
  int left = kReplayScript[0].frames;
  HoldReplayStep(kReplayScript[0], true);
  for (int n = 1; n <= frames; ++n) {
    if (frame() == 1) game_over(n);
    if (--left == 0) {
      HoldReplayStep(kReplayScript[step], false);
      step = (step + 1) % std::size(kReplayScript);
      HoldReplayStep(kReplayScript[step], true);
      left = kReplayScript[step].frames;
    }
  }
  HoldReplayStep(kReplayScript[step], false);
}
