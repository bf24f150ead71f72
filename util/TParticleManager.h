// An ordered list of particle systems, updated and drawn in that order; a
// system that reports itself inactive is dropped at the next update.
#pragma once

#include <memory>

#include "platform/collections.h"
#include "util/TParticleSystem.h"

class TParticleManager {
 public:
  std::shared_ptr<platform::TList<TParticleSystem>> systems;

  static std::shared_ptr<TParticleManager> Create();

  virtual ~TParticleManager() = default;

  // A system already held keeps its place and its link.
  virtual void Add(const std::shared_ptr<TParticleSystem>& ps, int atFirstPosition);
  virtual int isActive();
  virtual void Remove(const std::shared_ptr<TParticleSystem>& ps);
  virtual void Update();
  virtual void Render();
};
