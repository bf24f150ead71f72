/*
 * Base defaults: initialising resets ticks and stores the area, the other methods do nothing, and
 * isActive's 0 makes a manager drop a bare system.
 */
#include "util/TParticleSystem.h"

void TParticleSystem::InitialiseParticleSystem(const std::shared_ptr<TPlayArea>& pa) {
  ticks = 0;
  PlayArea = pa;
}

void TParticleSystem::Add(const std::shared_ptr<TSpritePool>&) {}

int TParticleSystem::isActive() { return 0; }

void TParticleSystem::Clear() {}

void TParticleSystem::Update() {}

void TParticleSystem::Render() {}
