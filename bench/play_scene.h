// A play screen at full load, held steady: 32 glorboids, 200 anti-glorbs,
// 200 power pods, 1,980 burst particles, ten shots, the star field, pop-up
// messages and the head-up display, with the ship in play. Everything that
// would end the load (anti-glorbs absorbed or leaving, glorboids bursting,
// the timer running out, particles dying) is kept from happening: the
// objects stand apart, the particles settle without fading, and the timer
// and stability counters are topped up before every frame. So every frame
// does the full work of update and drawing, and none makes a new message,
// division or burst.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/TAntiGlorb.h"
#include "game/TController.h"
#include "game/TExplosion.h"
#include "game/TGameFont.h"
#include "game/TGameModeTimeAttack.h"
#include "game/TGameStatePlay.h"
#include "game/TGlorb.h"
#include "game/TGlorboid.h"
#include "game/TGlorboidSoundManager.h"
#include "game/TMessageSystem.h"
#include "game/TPlayer.h"
#include "game/TPowerPod.h"
#include "game/TShip.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "util/TParticleManager.h"
#include "util/TPlayArea.h"
#include "util/TResources.h"

// What a game needs around its play screen: the play area, a registry with
// the game's pictures and loops, the game's sound table, the default game
// bindings and the "Warhawk" ship.
struct PlayServices {
  std::shared_ptr<TPlayArea> area;
  std::shared_ptr<TResources> registry;
  std::shared_ptr<TGlorboidSoundManager> sounds;
  std::shared_ptr<TController> controls;

  // Expects the display open (either backend) and the embedded files registered.
  PlayServices() {
    platform::AutoMidHandle(true);
    area = TPlayArea::Create(0, 0, 800, 600);
    TGameFont::Initialise("incbin::fonts/spacepatrol.ttf", 128);
    registry = TResources::Create();
    for (const char* name :
         {"antiglorb", "explosion1", "explosion2", "explosion3", "glorb", "glorboid",
          "message_extralife", "message_gameover", "message_glorbedit", "message_glorbinghell",
          "message_allglorbedout", "message_timeout", "message_whataglorbup", "message_youglorbed",
          "particle", "player_wait", "powerpod", "ship_warhawk", "star1", "star2", "star3", "star4",
          "star5", "star6", "star7", "star8", "timer_bar", "timer_border"}) {
      registry->AddImage(std::string("incbin::images/") + name + ".png");
    }
    for (const char* name : {"brokencircuit06", "telemetry02", "orbit01", "mothershipdrone"}) {
      registry->AddSound(std::string("incbin::fx/") + name + ".ogg", 1);
    }
    for (const char* name : {"digiburst01", "digiburst02", "low_hit05", "magic_alert_03",
                             "scifi_general33", "scifi_general49", "scifi_general52",
                             "scifi_general53", "scifielectronic09", "scifielectronic38"}) {
      registry->AddSound(std::string("incbin::fx/") + name + ".ogg", 0);
    }
    sounds = TGlorboidSoundManager::Create(8, 8);
    sounds->Resources = registry;
    controls = TController::Create(38, 40, 37, 39, 90, 0, 0);
  }

  std::shared_ptr<TShip> Warhawk() const {
    auto ship = TShip::Create("Warhawk", 12, registry->GetImage("incbin::images/ship_warhawk.png"),
                              5, 20, 0.4f, 6, -6, 2, 0.95f);
    ship->AddWeapon(15, 15, 20, 15);
    ship->AddWeapon(345, 15, 20, 345);
    ship->AddExhaust(1, 0.75f, 165);
    ship->AddExhaust(1, 0.75f, 195);
    ship->AddExhaust(0, 0.75f, 0);
    return ship;
  }

  // A new game, as the application starts one.
  std::shared_ptr<TGameStatePlay> NewGame(std::shared_ptr<TGameModeTimeAttack>* mode_out = nullptr) const {
    auto mode = TGameModeTimeAttack::Create(area, registry, sounds);
    if (mode_out != nullptr) *mode_out = mode;
    return TGameStatePlay::Create(1, controls, Warhawk(), mode, area, registry, sounds, 0);
  }
};

struct PlayScene {
  static constexpr int kGlorboids = 32;
  static constexpr int kAntiGlorbs = 200;
  static constexpr int kPods = 200;
  static constexpr int kShots = 10;
  static constexpr int kBursts = 20;
  static constexpr int kRing = 33;  // 3 rings of 33: 99 particles a burst

  PlayServices services;
  std::shared_ptr<TPlayArea>& area = services.area;
  std::shared_ptr<TResources>& registry = services.registry;
  std::shared_ptr<TGlorboidSoundManager>& sounds = services.sounds;
  std::shared_ptr<TController>& controls = services.controls;
  std::shared_ptr<TGameModeTimeAttack> mode;
  std::shared_ptr<TGameStatePlay> play;

  PlayScene() {
    platform::SeedRnd(7);
    play = services.NewGame(&mode);
    play->player->setState(TPlayer::STATE_OK);

    for (const auto& g : play->glorboids) g->Free();
    play->glorboids.clear();
    // A grid of glorboids standing apart, in rows at 120, 230, 340 and 450.
    for (int k = 0; k < kGlorboids; ++k) {
      play->AddGlorboid(static_cast<float>(60 + 95 * (k % 8)), static_cast<float>(120 + 110 * (k / 8)),
                        0, 0);
    }
    // Anti-glorbs in the strip below the grid, pods in the strip above it.
    const auto antiglorb = registry->GetImage("incbin::images/antiglorb.png");
    for (int k = 0; k < kAntiGlorbs; ++k) {
      auto a = TAntiGlorb::Create(antiglorb, static_cast<float>(10 + (k % 50) * 15.6f),
                                  static_cast<float>(520 + (k / 50) * 20), 0, 0, area);
      a->link = play->antiglorbs->AddLast(a);
    }
    const auto pod = registry->GetImage("incbin::images/powerpod.png");
    for (int k = 0; k < kPods; ++k) {
      auto p = TPowerPod::Create(pod, static_cast<float>(10 + (k % 50) * 15.6f),
                                 static_cast<float>(20 + (k / 50) * 15), 0, 0, area);
      p->link = play->powerpods->AddLast(p);
    }
    // Past the first pods of a game: no captions.
    TPowerPod::CollectHints = 0;
    // Shots standing in the gap between two rows, left of the ship.
    const auto glorb = registry->GetImage("incbin::images/glorb.png");
    for (int k = 0; k < kShots; ++k) {
      auto s = TGlorb::Create(glorb, static_cast<float>(80 + 25 * k), 285, 0, 0, area);
      s->link = play->player->glorbs->AddLast(s);
    }
    // Bursts that settle without fading.
    for (int k = 0; k < kBursts; ++k) {
      play->particles->Add(TExplosion::Create(100 + 150 * (k % 5), 150 + 100 * (k / 5), kRing, 2, 0,
                                              0.9f, area),
                           0);
    }
    // Messages that hold for good: two score texts and a picture.
    mode->messages->AddText("1500", 300, 200, 180, 180, 10, 0.1f, 0.5f, 0.01f, 1 << 30, 1, 0);
    mode->messages->AddText("Extend!", 500, 400, 180, 180, 10, 0.1f, 0.5f, 0.01f, 1 << 30, 1, 0);
    mode->messages->AddImage(registry->GetImage("incbin::images/message_extralife.png"), 400, 300,
                             0, 360, 5, 0.1f, 1.0f, 0.01f, 1 << 30, 1, 0);
    mode->Score = 123400;
    mode->PowerPods = 42;
  }

  // Before every frame: nothing runs out.
  void Hold() {
    mode->Timer = 1500;
    for (const auto& g : play->glorboids) g->StabilityCounter = g->StabilityStart;
  }

  void Update() {
    Hold();
    play->Update();
  }

  void Render() { play->Render(); }
};
