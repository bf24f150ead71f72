/*
 * Fills ship records. Create copies the handling figures from its arguments, then AddWeapon and
 * AddExhaust each append one row in call order. A weapon row gets a fifth slot, its countdown, set
 * to 0.
 */
#include "game/TShip.h"

std::shared_ptr<TShip> TShip::Create(const std::string& n, int db, const platform::TImage& i,
                                     float m, float cr, float a, float maxv, float revv,
                                     float ts, float f) {
  auto ship = std::make_shared<TShip>();
  ship->Name = n;
  ship->DBId = db;
  ship->Image = i;
  ship->Mass = m;
  ship->CollisionRadius = cr;
  ship->Acceleration = a;
  ship->MaxVelocity = maxv;
  ship->ReverseVelocity = revv;
  ship->TurnSpeed = ts;
  ship->Friction = f;
  return ship;
}

void TShip::AddWeapon(float a, float d, float v, float s) { Weapons.push_back({a, d, v, s, 0.0f}); }

void TShip::AddExhaust(float f, float sc, float s) { Exhausts.push_back({f, sc, s}); }
