// The ship's exhaust emitter: a particle list of puffs that stays active for
// the whole game, even while empty. The ship owns it; the play screen's
// particle manager never sees it.
#pragma once

#include <memory>

#include "platform/types.h"
#include "util/TParticleList.h"

class TPlayerExhaust : public TParticleList {
 public:
  int active = 0;
  platform::TImage image;

  // Also fills the puff pool with 50.
  static std::shared_ptr<TPlayerExhaust> Create(const std::shared_ptr<TPlayArea>& pa,
                                                const platform::TImage& i);
  int isActive() override { return active; }
  // A puff at (x, y) moving along d, drawn at scale s.
  void NewParticle(float x, float y, float d, float s);
};
