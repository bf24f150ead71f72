// Opens the game's 800x600 display for an SDL test. Called from a fixture's
// SetUp: it skips the test where there is no X display and fails it where no
// renderer comes up, and either way the test body does not run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/graphics.h"
#include "platform/sdl/sdl_backend.h"

// `audio` is the SDL audio driver; with `keep` a driver the environment
// chose stays.
inline void OpenTestDisplay(const char* audio, bool keep) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == 0) GTEST_SKIP() << "no X display";
  setenv("SDL_AUDIODRIVER", audio, keep ? 0 : 1);
  platform::ResetCommonState();
  platform::Graphics(800, 600, 32, 60);
  ASSERT_NE(platform::sdl::Renderer(), nullptr) << SDL_GetError();
}
