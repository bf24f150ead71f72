/*
 * Runs a fixed set of pooled particles held in a vector: it updates only the live ones and draws
 * them all, and once all are dead it frees each one and empties itself.
 */
#include "util/TParticleArray.h"

void TParticleArray::InitialiseParticleArray(const std::shared_ptr<TPlayArea>& pa, int n) {
  InitialiseParticleSystem(pa);
  // A negative n gives no slots rather than a huge size_t.
  particles = std::vector<std::shared_ptr<TSpritePool>>(n > 0 ? static_cast<size_t>(n) : 0);
}

int TParticleArray::isActive() { return active; }

void TParticleArray::Clear() {
  particles = std::vector<std::shared_ptr<TSpritePool>>();
  active = 0;
}

void TParticleArray::Update() {
  ticks = ticks + 1;
  if (particles.empty()) return;
  // A particle that dies in its own update is counted dead only next frame.
  size_t dead = 0;
  for (const auto& p : particles) {
    if (p->isActive() != 0) {
      p->Update();
    } else {
      ++dead;
    }
  }
  if (dead == particles.size()) {
    for (const auto& p : particles) p->Free();
    // Clear also zeroes active, so a manager drops this array at its next update.
    Clear();
  }
}

void TParticleArray::Render() {
  for (const auto& p : particles) p->Render();
}
