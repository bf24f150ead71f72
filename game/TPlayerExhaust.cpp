/*
 * Creates the ship's exhaust list, already active and holding its puff image, and turns each
 * NewParticle call into a pooled puff that shares that image and the list's play area.
 */
#include "game/TPlayerExhaust.h"

#include "game/TExhaustParticle.h"

std::shared_ptr<TPlayerExhaust> TPlayerExhaust::Create(const std::shared_ptr<TPlayArea>& pa,
                                                       const platform::TImage& i) {
  auto exhaust = std::make_shared<TPlayerExhaust>();
  exhaust->InitialiseParticleList(pa);
  exhaust->image = i;
  exhaust->active = 1;
  TExhaustParticle::InitialisePool(50);
  return exhaust;
}

void TPlayerExhaust::NewParticle(float x, float y, float d, float s) {
  Add(TExhaustParticle::Create(image, x, y, d, s, PlayArea));
}
