// One particle of an explosion ring: flies out, slows by its friction and
// fades by its fade each update. Pooled through the inherited _Next.
#pragma once

#include <memory>

#include "util/TSpritePool.h"

class TExplosionParticle : public TSpritePool {
 public:
  inline static std::shared_ptr<TExplosionParticle> FreeList;

  // Alpha lost per update.
  float fade = 0;
  // Factor applied to the speed every update.
  float friction = 0;

  // The image is turned along the flight (rotation = direction).
  static std::shared_ptr<TExplosionParticle> Create(const platform::TImage& img, float x, float y,
                                                    float v, float d,
                                                    const std::shared_ptr<TPlayArea>& pa,
                                                    float f, float fr);
  static void InitialisePool(int n);
  // Explosion particles are never in a list: only pools.
  void Free() override;
  // No base update: ticks stays 0.
  void Update() override;
};
