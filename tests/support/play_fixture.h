// A play screen on the headless backend: the game fixture plus the game
// bindings, a ship with the "Warhawk" figures, a new time-attack mode and the
// screen, driven a frame at a time as the frame loop drives it, and helpers
// that place glorboids, shots and anti-glorbs where a test needs them.
#pragma once

#include <memory>

#include "game/TAntiGlorb.h"
#include "game/TController.h"
#include "game/TGameModeTimeAttack.h"
#include "game/TGameStatePlay.h"
#include "game/TGlorb.h"
#include "game/TGlorboid.h"
#include "game/TPlayer.h"
#include "game/TPowerPod.h"
#include "game/TShip.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/game_fixture.h"
#include "util/TParticleManager.h"

// The default bindings: cursor keys, fire on Z.
inline constexpr int VK_LEFT_KEY = 37;
inline constexpr int VK_UP_KEY = 38;
inline constexpr int VK_RIGHT_KEY = 39;
inline constexpr int VK_DOWN_KEY = 40;
inline constexpr int VK_Z_KEY = 90;

class PlayFixture : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    if (IsSkipped()) return;
    controls = TController::Create(VK_UP_KEY, VK_DOWN_KEY, VK_LEFT_KEY, VK_RIGHT_KEY, VK_Z_KEY, 0, 0);
    NewGame();
  }

  std::shared_ptr<TShip> Warhawk() const {
    auto s = TShip::Create("Warhawk", 12, Image("ship_warhawk"), 5, 20, 0.4f, 6, -6, 2, 0.95f);
    s->AddWeapon(15, 15, 20, 15);
    s->AddWeapon(345, 15, 20, 345);
    s->AddExhaust(1, 0.75f, 165);
    s->AddExhaust(1, 0.75f, 195);
    s->AddExhaust(0, 0.75f, 0);
    return s;
  }

  void NewGame(uint8_t sheep = 0) {
    mode = TGameModeTimeAttack::Create(area, registry, sounds);
    play = TGameStatePlay::Create(1, controls, Warhawk(), mode, area, registry, sounds, sheep);
  }

  // One pass of the frame loop over the screen alone.
  int Frame() {
    platform::Cls();
    sounds->Update();
    controls->Poll();
    const int event = play->Update();
    play->Render();
    platform::Flip(0);
    platform::headless::ClearStateCalls();
    return event;
  }

  // The ship as if the player had just moved: in play from this frame on.
  void Start() { play->player->setState(TPlayer::STATE_OK); }

  // Takes the starting ring away without a burst.
  void ClearGlorboids() {
    for (const auto& g : play->glorboids) g->Free();
    play->glorboids.clear();
  }

  std::shared_ptr<TGlorboid> AddGlorboid(float x, float y, float v = 0, float d = 0) {
    play->AddGlorboid(x, y, d, v);
    return play->glorboids.back();
  }

  // A shot standing still, last in the ship's shot list.
  std::shared_ptr<TGlorb> AddShot(float x, float y) {
    auto s = TGlorb::Create(Image("glorb"), x, y, 0, 0, area);
    s->link = play->player->glorbs->AddLast(s);
    return s;
  }

  std::shared_ptr<TAntiGlorb> AddAntiGlorb(float x, float y, float v = 0, float d = 0) {
    auto a = TAntiGlorb::Create(Image("antiglorb"), x, y, v, d, area);
    a->link = play->antiglorbs->AddLast(a);
    return a;
  }

  std::shared_ptr<TPowerPod> AddPod(float x, float y, float v = 0, float d = 0) {
    auto p = TPowerPod::Create(Image("powerpod"), x, y, v, d, area);
    p->link = play->powerpods->AddLast(p);
    return p;
  }

  size_t Bursts() const { return play->particles->systems->Count(); }

  std::shared_ptr<TController> controls;
  std::shared_ptr<TGameModeTimeAttack> mode;
  std::shared_ptr<TGameStatePlay> play;
};
