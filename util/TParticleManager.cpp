/*
 * Keeps particle systems in one shared list. Each update runs the active systems and unlinks the
 * inactive ones, and each render draws every system in list order. Add records each system's link
 * so that Remove can unlink it directly.
 */
#include "util/TParticleManager.h"

std::shared_ptr<TParticleManager> TParticleManager::Create() {
  auto manager = std::make_shared<TParticleManager>();
  manager->systems = std::make_shared<platform::TList<TParticleSystem>>();
  return manager;
}

void TParticleManager::Add(const std::shared_ptr<TParticleSystem>& ps, int atFirstPosition) {
  if (systems->Contains(ps)) return;
  if (atFirstPosition != 0) {
    ps->link = systems->AddFirst(ps);
  } else {
    ps->link = systems->AddLast(ps);
  }
}

int TParticleManager::isActive() { return systems->IsEmpty() ? 0 : 1; }

void TParticleManager::Remove(const std::shared_ptr<TParticleSystem>& ps) {
  // A system that was never added has a null link and is ignored.
  if (ps->link != nullptr) ps->link->Remove();
}

void TParticleManager::Update() {
  for (const auto& entry : *systems) {
    if (entry->isActive() != 0) {
      entry->Update();
    } else {
      Remove(entry);
    }
  }
}

void TParticleManager::Render() {
  for (const auto& ps : *systems) ps->Render();
}
