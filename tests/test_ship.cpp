// The ship description: its figures in argument order and its two tables.
#include <gtest/gtest.h>

#include "game/TShip.h"
#include "platform/graphics.h"
#include "support/test_screen.h"

// TShip::Create takes name, database id, image, mass, collision radius, acceleration, top speed,
// reverse speed, turn speed and friction. The whole-number figures come back as floats.
TEST(Ship, CreateKeepsEveryFigureInArgumentOrderAndStartsWithNoRows) {
  OpenTestScreen();
  const platform::TImage hull = platform::LoadImage(platform::CreatePixmap(32, 16));
  // Distinct values, so a swapped pair of arguments shows.
  auto ship = TShip::Create("Avenger", 2, hull, 3, 15, 0.8f, 10, -5, 3, 0.97f);
  EXPECT_EQ(ship->getName(), "Avenger");
  EXPECT_EQ(ship->DBId, 2);
  EXPECT_EQ(ship->Image, hull);
  EXPECT_EQ(ship->Mass, 3.0f);
  EXPECT_EQ(ship->CollisionRadius, 15.0f);
  EXPECT_EQ(ship->Acceleration, 0.8f);
  EXPECT_EQ(ship->MaxVelocity, 10.0f);
  EXPECT_EQ(ship->ReverseVelocity, -5.0f);
  EXPECT_EQ(ship->TurnSpeed, 3.0f);
  EXPECT_EQ(ship->Friction, 0.97f);
  EXPECT_TRUE(ship->Weapons.empty());
  EXPECT_TRUE(ship->Exhausts.empty());
}

TEST(Ship, RowsAreAppendedInCallOrderWithTheirCountdownAtZero) {
  auto ship = TShip::Create("Trident", 7, nullptr, 4, 20, 0.8f, 12, 0, 3, 0.97f);
  // AddWeapon takes angle, delay, speed and start. Each row gets a fifth slot, WEAPON_LAST,
  // starting at 0.
  ship->AddWeapon(1, 20, 18, 30);
  ship->AddWeapon(-1, 21, 19, 330);
  // AddExhaust takes forward, scale and start, in that order.
  ship->AddExhaust(1, 0.8f, 160);
  ship->AddExhaust(0, 0.5f, 0);

  ASSERT_EQ(ship->Weapons.size(), 2u);
  EXPECT_EQ(ship->Weapons[0], (TShip::WeaponRow{1, 20, 18, 30, 0}));
  EXPECT_EQ(ship->Weapons[1], (TShip::WeaponRow{-1, 21, 19, 330, 0}));
  EXPECT_EQ(ship->Weapons[1][TShip::WEAPON_ANGLE], -1.0f);
  EXPECT_EQ(ship->Weapons[1][TShip::WEAPON_DELAY], 21.0f);
  EXPECT_EQ(ship->Weapons[1][TShip::WEAPON_SPEED], 19.0f);
  EXPECT_EQ(ship->Weapons[1][TShip::WEAPON_START], 330.0f);
  EXPECT_EQ(ship->Weapons[1][TShip::WEAPON_LAST], 0.0f);

  ASSERT_EQ(ship->Exhausts.size(), 2u);
  EXPECT_EQ(ship->Exhausts[0][TShip::EXHAUST_FORWARD], 1.0f);
  EXPECT_EQ(ship->Exhausts[0][TShip::EXHAUST_SCALE], 0.8f);
  EXPECT_EQ(ship->Exhausts[0][TShip::EXHAUST_START], 160.0f);
  EXPECT_EQ(ship->Exhausts[1], (TShip::ExhaustRow{0, 0.5f, 0}));
}
