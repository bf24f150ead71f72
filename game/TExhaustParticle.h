// One exhaust puff: drifts at one pixel per frame along the ship's facing and
// fades, bigger puffs more slowly. Pooled through the inherited _Next.
#pragma once

#include <memory>

#include "util/TSpritePool.h"

class TExhaustParticle : public TSpritePool {
 public:
  inline static std::shared_ptr<TExhaustParticle> FreeList;

  // Scale after direction; every puff moves at speed 1.
  static std::shared_ptr<TExhaustParticle> Create(const platform::TImage& i, float x, float y,
                                                  float d, float s,
                                                  const std::shared_ptr<TPlayArea>& pa);
  static void InitialisePool(int n);
  // Unlinks the puff from the emitter's list and pools it.
  void Free() override;
  // No base update: ticks stays 0.
  void Update() override;
};
