/*
 * Runs an open-ended set of pooled particles kept in a platform list. Each update advances the
 * live particles and hands each dead one to its Free, which unlinks it through the link that Add
 * stored.
 */
#include "util/TParticleList.h"

void TParticleList::InitialiseParticleList(const std::shared_ptr<TPlayArea>& pa) {
  InitialiseParticleSystem(pa);
  particles = std::make_shared<platform::TList<TSpritePool>>();
}

void TParticleList::Add(const std::shared_ptr<TSpritePool>& p) { p->link = particles->AddLast(p); }

void TParticleList::Clear() { particles->Clear(); }

void TParticleList::Update() {
  ticks = ticks + 1;
  if (particles->IsEmpty()) return;
  for (const auto& entry : *particles) {
    if (entry->isActive() != 0) {
      entry->Update();
    } else {
      entry->Free();
    }
  }
}

void TParticleList::Render() {
  for (const auto& p : *particles) p->Render();
}
