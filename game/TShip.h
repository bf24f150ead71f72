// One selectable ship: name, server number, hull image, handling figures, and
// one row per gun and per exhaust nozzle. Data only, read every frame by the
// flying ship, which also keeps each gun's countdown in its row.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"

class TShip {
 public:
  // Indices into a weapon row. Angles are measured from the ship's facing,
  // clockwise on the screen.
  static constexpr int WEAPON_ANGLE = 0;
  // While fire is held, a gun fires every delay + 1 frames.
  static constexpr int WEAPON_DELAY = 1;
  static constexpr int WEAPON_SPEED = 2;
  // Where the muzzle sits on the hull.
  static constexpr int WEAPON_START = 3;
  // The gun's countdown: 0 when the row is added, run-time state afterwards.
  static constexpr int WEAPON_LAST = 4;

  // Indices into an exhaust row.
  // Non-zero: puffs while thrusting forwards; 0: while moving in reverse.
  static constexpr int EXHAUST_FORWARD = 0;
  // Puff scale at full thrust.
  static constexpr int EXHAUST_SCALE = 1;
  // Where the nozzle sits on the hull (180 = straight behind).
  static constexpr int EXHAUST_START = 2;

  using WeaponRow = std::array<float, 5>;
  using ExhaustRow = std::array<float, 3>;

  std::string Name;
  int DBId = 0;
  platform::TImage Image;
  float Mass = 0;
  float CollisionRadius = 0;
  float Acceleration = 0;
  float MaxVelocity = 0;
  // 0 or negative; 0 also means no reverse exhaust.
  float ReverseVelocity = 0;
  float TurnSpeed = 0;
  float Friction = 0;
  std::vector<WeaponRow> Weapons;
  std::vector<ExhaustRow> Exhausts;

  static std::shared_ptr<TShip> Create(const std::string& n, int db, const platform::TImage& i,
                                       float m, float cr, float a, float maxv, float revv,
                                       float ts, float f);
  // Angle, delay, speed, muzzle angle; the countdown starts at 0.
  void AddWeapon(float a, float d, float v, float s);
  // Forward flag, scale, nozzle angle.
  void AddExhaust(float f, float sc, float s);
  const std::string& getName() const { return Name; }
};
