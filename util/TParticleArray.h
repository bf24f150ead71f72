// A fixed burst of particles that ends, handing every particle back to its
// pool at once, when all of them have died.
#pragma once

#include <memory>
#include <vector>

#include "util/TParticleSystem.h"
#include "util/TSpritePool.h"

class TParticleArray : public TParticleSystem {
 public:
  std::vector<std::shared_ptr<TSpritePool>> particles;
  int active = 0;

  // Makes n empty slots; the creator fills every one and then sets active.
  virtual void InitialiseParticleArray(const std::shared_ptr<TPlayArea>& pa, int n);
  int isActive() override;
  void Clear() override;
  void Update() override;
  void Render() override;
};
