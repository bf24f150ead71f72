/*
 * Stores a screen's shared services and counts its updates and draws; Update always reports
 * EVENT_OK.
 */
#include "util/TGameState.h"

void TGameState::InitialiseGameState(uint8_t i, std::shared_ptr<TInput> c,
                                     std::shared_ptr<TPlayArea> pa, std::shared_ptr<TResources> r,
                                     std::shared_ptr<TSoundManager> sm) {
  id = i;
  controls = std::move(c);
  screen = std::move(pa);
  resources = std::move(r);
  soundmanager = std::move(sm);
  // Called last, so an overriding Init already sees the stored services.
  Init();
}

void TGameState::Init() {
  ticks = 0;
  frames = 0;
}

int TGameState::Update() {
  ticks = ticks + 1;
  return EVENT_OK;
}

void TGameState::Render() { frames = frames + 1; }
