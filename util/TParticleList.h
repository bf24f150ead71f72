// An open-ended stream of particles that an emitter keeps adding to; each
// particle goes back to its pool in the frame it is found dead.
#pragma once

#include <memory>

#include "platform/collections.h"
#include "util/TParticleSystem.h"
#include "util/TSpritePool.h"

class TParticleList : public TParticleSystem {
 public:
  std::shared_ptr<platform::TList<TSpritePool>> particles;

  virtual void InitialiseParticleList(const std::shared_ptr<TPlayArea>& pa);
  // Appends and stores the link in the particle, so that its Free unlinks it.
  void Add(const std::shared_ptr<TSpritePool>& p) override;
  // Drops the particles without handing them back to their pools.
  void Clear() override;
  void Update() override;
  void Render() override;
};
