/*
 * Pooled explosion particles. Create takes one from the free list, turns its image along the
 * flight and stores its fade and friction. Update retires a particle that is at an edge or below
 * 0.3 alpha, then fades, slows and moves it.
 */
#include "game/TExplosionParticle.h"

#include "platform/graphics.h"
#include "platform/system.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"

std::shared_ptr<TExplosionParticle> TExplosionParticle::Create(
    const platform::TImage& img, float x, float y, float v, float d,
    const std::shared_ptr<TPlayArea>& pa, float f, float fr) {
  std::shared_ptr<TExplosionParticle> p = TFreeList<TExplosionParticle>::Take();
  // The direction d is passed twice, as the direction and as the rotation.
  p->InitialiseSpritePool(img, x, y, v, d, d, pa, platform::ALPHABLEND, 1.0f,
                          TColor::Renew(p->color, 255, 255, 255), 1.0f);
  p->fade = f;
  p->friction = fr;
  return p;
}

void TExplosionParticle::InitialisePool(int n) {
  // Pool entries are blank, with no image, no play area, and zero fade and friction.
  TFreeList<TExplosionParticle>::Refill(n,
                                        [] { return Create(nullptr, 0, 0, 0, 0, nullptr, 0, 0); });
}

void TExplosionParticle::Free() { TFreeList<TExplosionParticle>::Give(*this); }

void TExplosionParticle::Update() {
  if (active == 0) return;
  const TPlayArea& pa = *PlayArea;
  // Still moved once below; the explosion frees it with the others.
  if (x <= pa.LowerX || x >= pa.UpperX || y <= pa.LowerY || y >= pa.UpperY || alpha < 0.3f) {
    active = 0;
  }
  alpha = alpha - fade;
  // Geometric slowdown: speed 16 with friction 0.9 becomes 14.4, then 12.96.
  velocity = velocity * friction;
  // The step is computed in double, then stored back as float.
  x = static_cast<float>(x + static_cast<double>(velocity) * platform::Cos(direction));
  y = static_cast<float>(y + static_cast<double>(velocity) * platform::Sin(direction));
}
