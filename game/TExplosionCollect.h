// The burst shown when a power pod is collected: an explosion whose three
// rings all use the plain particle picture.
#pragma once

#include <memory>

#include "game/TExplosion.h"
#include "util/TParticleArray.h"

class TExplosionCollect : public TParticleArray {
 public:
  // Returns a TExplosion: the collect burst differs only in its pictures.
  static std::shared_ptr<TExplosion> Create(int x, int y, int n, int v, float f, float fr,
                                            const std::shared_ptr<TPlayArea>& pa);
};
