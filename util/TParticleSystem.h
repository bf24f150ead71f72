// The common base of the containers of pooled particles.
#pragma once

#include <memory>

#include "platform/collections.h"

class TPlayArea;
class TSpritePool;

class TParticleSystem {
 public:
  std::shared_ptr<TPlayArea> PlayArea;
  int ticks = 0;
  // This system's link in its manager's list, for removal in constant time.
  platform::TLinkRef link;

  virtual ~TParticleSystem() = default;

  virtual void InitialiseParticleSystem(const std::shared_ptr<TPlayArea>& pa);
  virtual void Add(const std::shared_ptr<TSpritePool>& p);
  virtual int isActive();
  virtual void Clear();
  virtual void Update();
  virtual void Render();
};
