#include "util/TGame.h"

#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"

void TGame::InitialiseGame(const std::string& t, std::shared_ptr<TInput> c,
                           std::shared_ptr<TPlayArea> s, std::shared_ptr<TSoundManager> sm) {
  platform::SeedRnd(platform::MilliSecs());
  platform::AppTitle(t);
  title = t;
  controls = std::move(c);
  screen = std::move(s);
  soundmanager = std::move(sm);
}

void TGame::PushState(std::shared_ptr<TGameState> gs) {
  platform::FlushKeys();
  states.push_back(gs);
  if (gs != nullptr) gs->Init();
}

void TGame::PopState() {
  if (!states.empty()) states.pop_back();
}

void TGame::ProcessEvent(const std::shared_ptr<TGameState>& /*gs*/, int /*e*/) {}

void TGame::ExitGame() { done = 1; }

int TGame::Run() {
  for (;;) {
    platform::Cls();
    if (soundmanager != nullptr) soundmanager->Update();
    if (controls != nullptr) controls->Poll();
    KeyEscape = platform::KeyHit(27) > 0 ? 1 : 0;

    // The pass walks the stack as it stood when the pass began: PushState and
    // PopState during the pass change `states`, not this copy. The copy also
    // keeps a state popped during the pass alive until the frame's
    // reclamation point.
    std::vector<std::shared_ptr<TGameState>> updated = states;
    for (const auto& gs : updated) {
      if (gs == nullptr) continue;
      const int e = gs->Update();
      if (e == TGameState::EVENT_EXIT) {
        ExitGame();
      } else {
        ProcessEvent(gs, e);
      }
    }

    std::vector<std::shared_ptr<TGameState>> drawn = states;
    for (const auto& gs : drawn) {
      if (gs != nullptr) gs->Render();
    }

    // Reclamation point: states that left the stack during this frame go now.
    updated.clear();
    drawn.clear();
    platform::GCCollect();
    platform::Delay(1);
    platform::Flip(-1);
    if (platform::AppTerminate()) ExitGame();
    if (done != 0) break;
  }
  if (soundmanager != nullptr) soundmanager->Stop();
  return 0;
}
