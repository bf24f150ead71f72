// A fresh headless display as the game opens it: everything reset, 800x600,
// images drawn about their centre, and the play area whose creation primes
// the drawing-state cache.
#pragma once

#include <memory>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "util/TPlayArea.h"

inline std::shared_ptr<TPlayArea> OpenTestScreen() {
  platform::headless::Reset();
  platform::Graphics(800, 600, 32, 60);
  platform::AutoMidHandle(true);
  return TPlayArea::Create(0, 0, 800, 600);
}
