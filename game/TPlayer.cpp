/*
 * Runs the player's ship each frame: it reads the controls into turning and thrust, applies
 * friction, wall reflection and the position step, fires the ship's guns, updates its shots and
 * emits exhaust puffs, then drives the engine sound. State decides what runs: Update works only
 * while waiting or flying, Collide only while flying, and Render only while active. Shots live in
 * the glorbs list and puffs in the exhaust emitter; setActive(0) and the dead state drop both.
 */
#include "game/TPlayer.h"

#include "game/TGlorb.h"
#include "game/TGlorboidSoundManager.h"
#include "game/TPlayerExhaust.h"
#include "game/TPlayerShield.h"
#include "game/TShip.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "util/TColor.h"
#include "util/TInput.h"
#include "util/TPlayArea.h"

std::shared_ptr<TPlayer> TPlayer::Create(const std::shared_ptr<TShip>& s, float x, float y,
                                         const std::shared_ptr<TInput>& c,
                                         const std::shared_ptr<TPlayArea>& pa,
                                         const platform::TImage& sh, const platform::TImage& ex,
                                         const platform::TImage& f,
                                         const std::shared_ptr<TGlorboidSoundManager>& sm) {
  auto p = std::make_shared<TPlayer>();
  p->InitialiseBouncySprite(s->Image, x, y, 0, 270, 270, pa, platform::ALPHABLEND, 1.0f,
                            TColor::Create(255, 255, 255), 1.0f, 0.2f, s->MaxVelocity, s->Mass);
  p->ship = s;
  p->collision_radius = s->CollisionRadius;
  p->glorb = f;
  p->controls = c;
  p->glorbs = std::make_shared<platform::TList<TGlorb>>();
  p->exhaust = TPlayerExhaust::Create(pa, ex);
  p->shield = TPlayerShield::Create(x, y, pa, sh);
  // The waiting state raises the shield; the ship leaves it on its first movement or shot.
  p->setState(STATE_WAITING);
  p->thrust_velocity = p->velocity;
  p->thrust_direction = p->direction;
  p->soundmanager = sm;
  TGlorb::InitialisePool(20);
  return p;
}

void TPlayer::reset(float nx, float ny) {
  x = nx;
  y = ny;
  LastGlorb = 0;
  thrust_velocity = 0;
  velocity = 0;
  thrust_direction = 270;
  direction = 270;
  // The state is left as it is; setActive also switches the exhaust emitter back on.
  setActive(1);
}

void TPlayer::setActive(int b) {
  active = b;
  exhaust->active = b;
  if (b == 0) {
    exhaust->Clear();
    glorbs->Clear();
  }
}

void TPlayer::setState(uint8_t s) {
  state = s;
  switch (s) {
    case STATE_WAITING:
      shield->active = 1;
      break;
    case STATE_OK:
      shield->active = 0;
      // Set directly rather than through setActive, so the exhaust emitter and the shots are not
      // touched.
      active = 1;
      break;
    case STATE_HIT:
      // Shots and puffs stay listed, but with the ship inactive Render draws none of them.
      active = 0;
      break;
    case STATE_DEAD:
      // Dropped, not handed back to their pools.
      exhaust->Clear();
      glorbs->Clear();
      active = 0;
      break;
    default:
      break;
  }
}

void TPlayer::Update() {
  if (state != STATE_OK && state != STATE_WAITING) return;
  int moved = 0;
  int thrusting = 0;
  TBouncySprite::Update();
  shield->Update();

  const TInput& in = *controls;
  // Both turn keys held cancel out but still count as movement.
  if (in.isLeft() != 0) {
    // The facing moves by TurnSpeed for each frame a key is held and may leave 0 to 360 here;
    // ApplyMovement wraps it.
    thrust_direction = thrust_direction - ship->TurnSpeed;
    moved = 1;
  }
  if (in.isRight() != 0) {
    thrust_direction = thrust_direction + ship->TurnSpeed;
    moved = 1;
  }
  // The speed test comes before the step, so thrust can end up to one
  // Acceleration beyond its limit. The position tests only refuse thrust
  // while the centre is on or past the far (or, in reverse, the near) edges.
  const TPlayArea& pa = *PlayArea;
  if (in.isUp() != 0 && thrust_velocity < MaxVelocity && x < pa.UpperX && y < pa.UpperY) {
    thrust_velocity = thrust_velocity + ship->Acceleration;
    moved = 1;
    thrusting = 1;
  }
  if (in.isDown() != 0 && thrust_velocity > ship->ReverseVelocity && x > pa.LowerX &&
      y > pa.LowerY) {
    thrust_velocity = thrust_velocity - ship->Acceleration;
    moved = 1;
    thrusting = 1;
  }

  // Movement comes before the guns, so muzzles are placed at this frame's new position and facing.
  ApplyMovement(1);
  FireGuns(moved);
  UpdateShots();
  exhaust->Update();
  const bool reversePuffs = EmitExhaust();

  // Decided once the exhaust is known: a ship sliding backwards with no key
  // held keeps one engine loop running while its reverse puffs come out,
  // instead of stopping and restarting it every frame.
  if (thrusting != 0 || reversePuffs) {
    soundmanager->PlayPlayerThrust();
  } else {
    soundmanager->StopPlayerThrust();
  }

  // FireGuns also sets moved, so firing alone drops the shield as well.
  if (state == STATE_WAITING && moved == 1) setState(STATE_OK);
}

void TPlayer::FireGuns(int& moved) {
  const int halfWidth = platform::ImageWidth(sprite) / 2;
  const int halfHeight = platform::ImageHeight(sprite) / 2;
  for (TShip::WeaponRow& row : ship->Weapons) {
    // Every gun counts down each frame whether or not the button is held, so after a pause the
    // first press fires at once.
    row[TShip::WEAPON_LAST] = row[TShip::WEAPON_LAST] - 1.0f;
    if (controls->isButtonA() == 0 || !(row[TShip::WEAPON_LAST] < 0)) continue;
    // The muzzle lies on the ellipse of the hull's half extents, at the
    // row's angle from the facing; the shot flies along facing + angle.
    const double start = static_cast<double>(thrust_direction) + row[TShip::WEAPON_START];
    const float mx = static_cast<float>(x + halfWidth * platform::Cos(start));
    const float my = static_cast<float>(y + halfHeight * platform::Sin(start));
    // The shot direction handed to TGlorb is the facing plus 90 plus the row's angle.
    const float d = static_cast<float>(static_cast<double>(thrust_direction) + 90.0 +
                                       row[TShip::WEAPON_ANGLE]);
    std::shared_ptr<TGlorb> shot =
        TGlorb::Create(glorb, mx, my, d, row[TShip::WEAPON_SPEED], PlayArea);
    shot->link = glorbs->AddLast(shot);
    // With a delay of 5 the countdown goes 5, 4, 3, 2, 1, 0, -1, so a held button fires on every
    // sixth frame.
    row[TShip::WEAPON_LAST] = row[TShip::WEAPON_DELAY];
    soundmanager->PlayPlayerFire();
    moved = 1;
  }
}

void TPlayer::UpdateShots() {
  if (glorbs->IsEmpty()) return;
  for (const auto& shot : *glorbs) {
    if (shot->isActive() != 0) {
      shot->Update();
    } else {
      shot->Free();
    }
  }
}

bool TPlayer::EmitExhaust() {
  bool reversePuffs = false;
  for (const TShip::ExhaustRow& row : ship->Exhausts) {
    const double start = static_cast<double>(thrust_direction) + row[TShip::EXHAUST_START];
    // Nozzles sit on the collision circle, not on the hull ellipse the guns use.
    const float nx = static_cast<float>(x + collision_radius * platform::Cos(start));
    const float ny = static_cast<float>(y + collision_radius * platform::Sin(start));
    if (thrust_velocity > MinVelocity && row[TShip::EXHAUST_FORWARD] != 0) {
      // Forward puffs scale with the share of thrust: thrust 3 of MaxVelocity 6 with row scale 2
      // gives 1.0.
      exhaust->NewParticle(nx, ny, thrust_direction,
                           thrust_velocity / MaxVelocity * row[TShip::EXHAUST_SCALE]);
    }
    if (thrust_velocity < -MinVelocity && ship->ReverseVelocity != 0 &&
        row[TShip::EXHAUST_FORWARD] == 0) {
      // Thrust -1.5 with ReverseVelocity -3 and row scale 1 gives a size of 0.5; the non-zero test
      // keeps the division defined.
      exhaust->NewParticle(nx, ny, thrust_direction,
                           thrust_velocity / ship->ReverseVelocity * row[TShip::EXHAUST_SCALE]);
      reversePuffs = true;
    }
  }
  return reversePuffs;
}

void TPlayer::WrapThrustDirection() {
  // One correction per call: -5 becomes 355, 370 becomes 10, and exactly 360 stays.
  if (thrust_direction < 0) thrust_direction = thrust_direction + 360.0f;
  if (thrust_direction > 360) thrust_direction = thrust_direction - 360.0f;
}

void TPlayer::ApplyMovement(int bound) {
  WrapThrustDirection();
  // A speed whose size is below MinVelocity snaps to 0 instead of decaying forever.
  if (velocity > MinVelocity || velocity < -MinVelocity) {
    velocity = velocity * ship->Friction;
  } else {
    velocity = 0;
  }
  if (thrust_velocity > MinVelocity || thrust_velocity < -MinVelocity) {
    thrust_velocity = thrust_velocity * ship->Friction;
  } else {
    thrust_velocity = 0;
  }
  const float vx = VelocityX();
  const float vy = VelocityY();

  if (bound != 0) {
    const TPlayArea& pa = *PlayArea;
    const float r = CollisionRadius();
    // Both vectors are mirrored, so the nose turns with the reflection; in a
    // corner both happen in one frame.
    if ((x + vx - r <= pa.LowerX && vx < 0) || (x + vx + r >= pa.UpperX && vx > 0)) {
      // The test uses the next position and applies only when heading into the wall. A side wall
      // mirrors angles about the vertical: a heading of 30 becomes 150.
      thrust_direction = 180.0f - thrust_direction;
      direction = 180.0f - direction;
      SkipMovement = 1;
    }
    if ((y + vy - r <= pa.LowerY && vy < 0) || (y + vy + r >= pa.UpperY && vy > 0)) {
      // A top or bottom wall mirrors about the horizontal: 300 becomes -300, which is wrapped to
      // 60 below.
      thrust_direction = -thrust_direction;
      direction = -direction;
      SkipMovement = 1;
    }
  }

  CorrectDirection();
  WrapThrustDirection();
  // The sprite is drawn along the facing, not along the drift.
  rotation = thrust_direction;
  // A reflection or a bounce costs one frame without movement.
  if (SkipMovement == 0) {
    x = x + vx;
    y = y + vy;
  }
  // Cleared every frame, so one reflection or bounce skips exactly one step.
  SkipMovement = 0;
}

float TPlayer::VelocityX() const {
  // A polar sum in degrees: drift 2 at 0 plus thrust 3 at 270 gives vx 2, and VelocityY gives -3,
  // up the screen.
  return static_cast<float>(static_cast<double>(velocity) * platform::Cos(direction) +
                            static_cast<double>(thrust_velocity) * platform::Cos(thrust_direction));
}

float TPlayer::VelocityY() const {
  return static_cast<float>(static_cast<double>(velocity) * platform::Sin(direction) +
                            static_cast<double>(thrust_velocity) * platform::Sin(thrust_direction));
}

int TPlayer::Collide(const std::shared_ptr<TSprite>& target) {
  if (state != STATE_OK) return 0;
  return TSprite::Collide(target);
}

void TPlayer::Bounce(const std::shared_ptr<TBouncySprite>& target) {
  TBouncySprite::Bounce(target);
  thrust_velocity = 0;
}

void TPlayer::Render() {
  if (active == 0) return;
  // Drawn back to front: shield, puffs, hull, then the shots on top.
  shield->Render();
  exhaust->Render();
  TBouncySprite::Render();
  for (const auto& shot : *glorbs) shot->Render();
}
