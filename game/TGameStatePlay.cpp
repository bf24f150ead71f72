#include "game/TGameStatePlay.h"

#include <string>

#include "game/TAntiGlorb.h"
#include "game/TExplosion.h"
#include "game/TExplosionCollect.h"
#include "game/TExplosionParticle.h"
#include "game/TGameMode.h"
#include "game/TGlorb.h"
#include "game/TGlorboid.h"
#include "game/TGlorboidSoundManager.h"
#include "game/TPlayer.h"
#include "game/TPowerPod.h"
#include "game/TShip.h"
#include "game/TStarField.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "util/TParticleManager.h"

namespace {

constexpr size_t GLORBOIDS_MAX = 255;

// How far a sprite moves in one step at most: its velocities are its speed
// along its direction.
float Reach(const TSprite& s) { return platform::Abs(s.velocity); }

// The ship adds its thrust to its drift.
float Reach(const TPlayer& p) {
  return platform::Abs(p.velocity) + platform::Abs(p.thrust_velocity);
}

// False only when two discs, each a step ahead, cannot overlap whatever
// their directions, with room to spare for rounding. Most pairs a frame
// tests lie far apart; this spares them the exact test and its velocity
// calls without changing any outcome.
bool MayTouch(const TSprite& a, float reachA, const TSprite& b, float reachB) {
  const float span = platform::Abs(a.CollisionRadius() + b.CollisionRadius()) + reachA + reachB;
  const float slack = 1.0f + 1e-3f * span +
                      1e-5f * (platform::Abs(a.x) + platform::Abs(a.y) + platform::Abs(b.x) +
                               platform::Abs(b.y));
  const float limit = span + slack;
  return !(platform::Abs(a.x - b.x) > limit || platform::Abs(a.y - b.y) > limit);
}

}  // namespace

std::shared_ptr<TGameStatePlay> TGameStatePlay::Create(uint8_t id, std::shared_ptr<TInput> c,
                                                       std::shared_ptr<TShip> s,
                                                       std::shared_ptr<TGameMode> m,
                                                       std::shared_ptr<TPlayArea> pa,
                                                       std::shared_ptr<TResources> r,
                                                       std::shared_ptr<TSoundManager> sm,
                                                       uint8_t sheep) {
  auto play = std::make_shared<TGameStatePlay>();
  platform::HideMouse();
  play->InitialiseGameState(id, c, pa, r, sm);
  play->sounds_ = std::static_pointer_cast<TGlorboidSoundManager>(sm);
  play->mode = std::move(m);
  play->glorboidimage =
      r->GetImage(sheep != 0 ? "incbin::images/sheep.png" : "incbin::images/glorboid.png");
  play->sheepmode = sheep;
  play->particles = TParticleManager::Create();
  play->player = TPlayer::Create(s, static_cast<float>(pa->CentreX), static_cast<float>(pa->CentreY),
                                 c, pa, r->GetImage("incbin::images/player_wait.png"),
                                 r->GetImage("incbin::images/particle.png"),
                                 r->GetImage("incbin::images/glorb.png"), play->sounds_);
  std::vector<platform::TImage> starImages;
  for (int i = 1; i <= 8; ++i) {
    starImages.push_back(r->GetImage("incbin::images/star" + std::to_string(i) + ".png"));
  }
  play->stars = TStarField::Create(starImages, 3, 50, 0.6f, pa);
  // During play held keys report on every frame.
  c->setRepeat(1);
  play->antiglorbs = std::make_shared<platform::TList<TAntiGlorb>>();
  play->powerpods = std::make_shared<platform::TList<TPowerPod>>();
  play->antiglorbImage_ = r->GetImage("incbin::images/antiglorb.png");
  play->powerpodImage_ = r->GetImage("incbin::images/powerpod.png");
  // Every pooled class of the play is refilled for each game (the ship has
  // just refilled the shots and exhaust puffs).
  TExplosionParticle::InitialisePool(2000);
  TGlorboid::InitialisePool(32);
  TAntiGlorb::InitialisePool(200);
  TPowerPod::InitialisePool(200);
  // The array grows and shrinks in place, never past its limit.
  play->glorboids.reserve(GLORBOIDS_MAX);
  play->antiglorbWalk_.reserve(1024);
  // After the pools, so the glorboid channel ids of a game start afresh.
  play->AddGlorboidStart(2);
  play->paused = 0;
  play->PlayerStatePrevious = play->player->state;
  return play;
}

void TGameStatePlay::SetPause(uint8_t p) {
  controls->setRepeat(p == 0 ? 1 : 0);
  paused = p;
  platform::FlushKeys();
}

int TGameStatePlay::getPowerPods() { return mode->getPowerPods(); }

int TGameStatePlay::getScore() { return mode->getScore(); }

void TGameStatePlay::AddGlorboidStart(uint8_t n) {
  if (n < 2) {
    n = 2;
  } else if (n > 10) {
    n = 10;
  }
  const int step = 360 / n;
  const int radius = screen->UpperY / 3;
  for (int i = 1; i <= n; ++i) {
    // A random angle inside the glorboid's own sector, at least 10 degrees
    // short of the next one.
    const auto a = static_cast<uint16_t>((i - 1) * step + platform::Rand(0, step - 10));
    AddGlorboid(static_cast<float>(screen->CentreX + radius * platform::Cos(a)),
                static_cast<float>(screen->CentreY + radius * platform::Sin(a)),
                static_cast<float>(a), GLORBOID_START_VELOCITY);
    mode->Multiplier = mode->Multiplier + 1;
  }
}

void TGameStatePlay::AddGlorboid(float x, float y, float d, float v) {
  if (glorboids.size() >= GLORBOIDS_MAX) return;
  glorboids.push_back(TGlorboid::Create(glorboidimage, x, y, d, v, mode->StabilityStart,
                                        mode->StabilityThreshold, mode->GlorboidHitStart,
                                        mode->GlorboidScaleStep, screen));
}

float TGameStatePlay::FanAim(const TGlorboid& g, float range) const {
  const float dx = player->x - g.x;
  const float dy = player->y - g.y;
  float d = 0;
  if (dy != 0) {
    const float q = dx / dy;
    d = static_cast<float>(platform::ATan(q) - static_cast<double>(range / 2));
  } else if (dx > 0) {
    d = 180;
  }
  if (dx < 0 && dy != 0) d = d + 180;
  return d;
}

void TGameStatePlay::RemoveGlorboid(uint8_t f) {
  // A copy: the array lets go of it below.
  const std::shared_ptr<TGlorboid> g = glorboids[f];
  const float range = mode->getAntiGlorbRange();
  const float d = FanAim(*g, range);
  for (int k = 0; k < g->hits; ++k) {
    const float spacing = range / static_cast<float>(g->hits);
    auto ag = TAntiGlorb::Create(antiglorbImage_, g->x, g->y, mode->AnitGlorbSpeed,
                                 d + static_cast<float>(k) * spacing, screen);
    ag->link = antiglorbs->AddLast(ag);
    if (inGlorboidPass_) antiglorbWalk_.push_back(ag.get());
  }
  particles->Add(TExplosion::Create(static_cast<int>(g->x), static_cast<int>(g->y), g->hits * 5, 4,
                                    0.05f, 0.97f, screen),
                 0);
  g->Free();
  glorboids.erase(glorboids.begin() + f);
  mode->GlorboidExplode();
}

bool TGameStatePlay::IsQuiet() const {
  return mode->isActive() == 0 && particles->isActive() == 0 && glorboids.empty() &&
         antiglorbs->Count() == 0;
}

void TGameStatePlay::LoseShip(uint8_t status) {
  mode->PlayerHit(status);
  const int px = static_cast<int>(player->x);
  const int py = static_cast<int>(player->y);
  particles->Add(TExplosion::Create(px, py, 32, 4, 0.02f, 0.98f, screen), 0);
  particles->Add(TExplosion::Create(px, py, 24, 1, 0.02f, 0.96f, screen), 0);
  particles->Add(TExplosion::Create(px, py, 16, 0, 0.02f, 0.94f, screen), 0);
  particles->Add(TExplosion::Create(px, py, 8, 0, 0.02f, 0.92f, screen), 0);
  sounds_->PlayPlayerExplode();
  GlorboidStart = static_cast<int>(glorboids.size());
  while (!glorboids.empty()) RemoveGlorboid(0);
  player->setState(TPlayer::STATE_DEAD);
}

int TGameStatePlay::Update() {
  if (paused != 0) return EVENT_OK;
  TGameState::Update();
  const uint8_t status = mode->Update(static_cast<int>(glorboids.size()));
  if (status == TGameMode::STATUS_TIME_OUT || status == TGameMode::STATUS_GLORBOIDS_OUT) {
    player->setState(TPlayer::STATE_HIT);
  }
  if (IsQuiet() && status == TGameMode::STATUS_GAME_OVER) return EVENT_DONE;

  switch (player->state) {
    case TPlayer::STATE_OK:
      if (PlayerStatePrevious == TPlayer::STATE_WAITING) {
        mode->Active = 1;
        for (const auto& g : glorboids) g->setState(TGlorboid::STATE_OK);
      }
      player->Update();
      break;
    case TPlayer::STATE_WAITING:
      player->Update();
      for (const auto& g : glorboids) g->Update();
      break;
    case TPlayer::STATE_HIT:
      LoseShip(status);
      break;
    default:
      // The hidden wreck drifts on, without the walls, until the screen is
      // quiet; then the next life starts at the centre.
      player->ApplyMovement(0);
      if (IsQuiet()) {
        powerpods->Clear();
        AddGlorboidStart(static_cast<uint8_t>(GlorboidStart));
        player->reset(static_cast<float>(screen->CentreX), static_cast<float>(screen->CentreY));
        player->setState(TPlayer::STATE_WAITING);
        mode->reset();
      }
      break;
  }
  // While the ship waits the rest of the field stands still.
  if (player->state == TPlayer::STATE_WAITING) return EVENT_OK;

  UpdatePowerPods();
  UpdateAntiGlorbs();
  if (UpdateGlorboids()) {
    sounds_->StopGlorboidUnstable();
  } else {
    sounds_->PlayGlorboidUnstable();
  }
  if (antiglorbs->Count() == 0) {
    sounds_->StopAntiGlorbActive();
  } else {
    sounds_->PlayAntiGlorbActive();
  }
  stars->Update(-player->VelocityX(), -player->VelocityY());
  particles->Update();
  return EVENT_OK;
}

void TGameStatePlay::UpdatePowerPods() {
  for (const auto& pod : *powerpods) {
    if (pod->isActive() == 0) {
      pod->Free();
      continue;
    }
    pod->Update();
    if (player->state != TPlayer::STATE_DEAD && MayTouch(*player, Reach(*player), *pod, Reach(*pod)) &&
        player->Collide(pod) != 0) {
      pod->active = 0;
      mode->PowerPodCollect(static_cast<int>(pod->x), static_cast<int>(pod->y));
      particles->Add(TExplosionCollect::Create(static_cast<int>(pod->x), static_cast<int>(pod->y),
                                               16, 2, 0.05f, 0.95f, screen),
                     0);
    }
  }
}

void TGameStatePlay::UpdateAntiGlorbs() {
  for (const auto& ag : *antiglorbs) {
    if (ag->isActive() == 0) {
      ag->Free();
      continue;
    }
    ag->Update();
    if (player->state == TPlayer::STATE_DEAD) continue;
    if (MayTouch(*player, Reach(*player), *ag, Reach(*ag)) && player->Collide(ag) != 0) {
      // Carried out by the next frame's life cycle; until then the ship,
      // no longer OK, collides with nothing.
      ag->active = 0;
      player->setState(TPlayer::STATE_HIT);
      continue;
    }
    // Every shot that touches it in this frame is spent and scores.
    for (const auto& shot : *player->glorbs) {
      if (shot->active != 0 && MayTouch(*ag, Reach(*ag), *shot, Reach(*shot)) &&
          ag->Collide(shot) != 0) {
        shot->active = 0;
        ag->active = 0;
        particles->Add(TExplosion::Create(static_cast<int>(ag->x), static_cast<int>(ag->y), 16, 2,
                                          0.05f, 0.95f, screen),
                       0);
        mode->AntiGlorbHit(static_cast<int>(ag->x), static_cast<int>(ag->y));
      }
    }
  }
}

void TGameStatePlay::Divide(const std::shared_ptr<TGlorboid>& g, const TGlorb& shot) {
  // notifyHit has moved g back by these halves; the new half starts where g
  // was, along g's old direction.
  const int w = platform::ImageWidth(g->sprite) / 2;
  const int h = platform::ImageHeight(g->sprite) / 2;
  AddGlorboid(g->x + static_cast<float>(w), g->y + static_cast<float>(h), g->direction + 90,
              g->velocity / 2);
  g->velocity = g->velocity / 2;
  particles->Add(TExplosion::Create(static_cast<int>(g->x), static_cast<int>(g->y), 16, 2, 0.05f,
                                    0.95f, screen),
                 0);
  int n = static_cast<int>(glorboids.size());
  if (n < 4) {
    n = 4;
  } else if (n > 8) {
    n = 8;
  }
  const float range = mode->getPowerPodRange();
  const float d = FanAim(*g, range);
  for (int k = 0; k < n; ++k) {
    const auto v = static_cast<float>(platform::Rnd(mode->PowerPodSpeedMin, mode->PowerPodSpeedMax));
    auto pod = TPowerPod::Create(powerpodImage_, g->x, g->y, v,
                                 d + static_cast<float>(k) * range / static_cast<float>(n - 1),
                                 screen);
    pod->link = powerpods->AddLast(pod);
  }
  mode->GlorboidDivide(static_cast<int>(shot.x), static_cast<int>(shot.y));
}

bool TGameStatePlay::UpdateGlorboids() {
  // Every glorboid walks the anti-glorbs: over a plain array, in list order.
  // Nothing leaves the list during the pass; bursts append to both.
  antiglorbWalk_.clear();
  for (const auto& ag : *antiglorbs) antiglorbWalk_.push_back(ag.get());
  inGlorboidPass_ = true;
  bool stable = true;
  // 8-bit like the array's limit; a burst closes the gap without advancing,
  // and a division's new glorboid joins this same pass.
  uint8_t i = 0;
  while (i < glorboids.size()) {
    const std::shared_ptr<TGlorboid> g = glorboids[i];
    if (g->isActive() == 0) {
      RemoveGlorboid(i);
      continue;
    }
    g->Update();
    if (stable) stable = g->IsStable() != 0;
    if (MayTouch(*player, Reach(*player), *g, Reach(*g)) && player->Collide(g) != 0) {
      player->Bounce(g);
      sounds_->PlayPlayerBounce(sheepmode);
    }
    // Only the first touching shot is spent; later ones fly on.
    for (const auto& shot : *player->glorbs) {
      if (shot->active == 0 || !MayTouch(*g, Reach(*g), *shot, Reach(*shot)) ||
          g->Collide(shot) == 0) {
        continue;
      }
      shot->active = 0;
      if (g->notifyHit(shot) != 0) {
        Divide(g, *shot);
      } else {
        mode->GlorboidHit(static_cast<int>(shot->x), static_cast<int>(shot->y));
      }
      particles->Add(TExplosion::Create(static_cast<int>(g->x), static_cast<int>(g->y), 16, 1,
                                        0.1f, 0.97f, screen),
                     0);
      // Besides the mode's own: a plain hit sounds twice in the one frame.
      sounds_->PlayGlorboidHit();
      break;
    }
    // Absorbed anti-glorbs make the glorboid unstable at once, silently.
    for (TAntiGlorb* ag : antiglorbWalk_) {
      if (ag->active == 0 || !MayTouch(*g, Reach(*g), *ag, Reach(*ag)) ||
          g->Collide(std::static_pointer_cast<TSprite>(ag->shared_from_this())) == 0) {
        continue;
      }
      ag->active = 0;
      if (g->StabilityCounter > g->StabilityThreshold) g->StabilityCounter = g->StabilityThreshold;
    }
    // Each pair once, by the lower index, after its own update.
    uint8_t j = static_cast<uint8_t>(i + 1);
    while (j < glorboids.size()) {
      const std::shared_ptr<TGlorboid> other = glorboids[j];
      if (other->isActive() == 0) {
        RemoveGlorboid(j);
        continue;
      }
      if (MayTouch(*g, Reach(*g), *other, Reach(*other)) && g->Collide(other) != 0) {
        g->Bounce(other);
        sounds_->PlayGlorboidBounce(sheepmode, g->ChannelID);
        sounds_->PlayGlorboidBounce(sheepmode, other->ChannelID);
      }
      j = static_cast<uint8_t>(j + 1);
    }
    i = static_cast<uint8_t>(i + 1);
  }
  inGlorboidPass_ = false;
  return stable;
}

void TGameStatePlay::Render() {
  TGameState::Render();
  stars->Render();
  particles->Render();
  for (const auto& ag : *antiglorbs) ag->Render();
  for (const auto& pod : *powerpods) pod->Render();
  for (const auto& g : glorboids) g->render();
  player->Render();
  mode->Render();
}
