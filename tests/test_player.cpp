// The player's ship frame by frame: turning, thrust and friction, reverse,
// wall reflections, guns, exhaust, the engine sound and the life states.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/TExhaustParticle.h"
#include "game/TGlorb.h"
#include "game/TGlorboidSoundManager.h"
#include "game/TPlayer.h"
#include "game/TPlayerExhaust.h"
#include "game/TPlayerShield.h"
#include "game/TShip.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "util/TColor.h"
#include "util/TInput.h"
#include "util/TResources.h"
#include "support/pool_count.h"
#include "support/test_screen.h"

namespace hl = platform::headless;

namespace {

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area = OpenTestScreen();
    hull = platform::LoadImage(platform::CreatePixmap(40, 20));
    shieldImage = platform::LoadImage(platform::CreatePixmap(64, 64));
    puff = platform::LoadImage(platform::CreatePixmap(8, 8));
    shot = platform::LoadImage(platform::CreatePixmap(6, 6));
    input = std::make_shared<TInput>();
    sounds = TGlorboidSoundManager::Create(10, 10);
    if (GLORBOIDZ_ALL_RESOURCES) {
      auto registry = TResources::Create();
      registry->AddSound("incbin::fx/mothershipdrone.ogg", 1);
      registry->AddSound("incbin::fx/scifielectronic09.ogg", 0);
      sounds->Resources = registry;
    }
    TGlorb::FreeList = nullptr;
    TExhaustParticle::FreeList = nullptr;
  }

  // Avenger's handling: MaxVelocity 10, Acceleration 0.8, friction 0.97.
  std::shared_ptr<TShip> Avenger() {
    return TShip::Create("Avenger", 2, hull, 3, 15, 0.8f, 10, -5, 3, 0.97f);
  }
  std::shared_ptr<TPlayer> Fly(const std::shared_ptr<TShip>& s, float x = 400, float y = 300) {
    return TPlayer::Create(s, x, y, input, area, shieldImage, puff, shot, sounds);
  }
  void Hold(int up, int down, int left, int right, int fire) {
    input->button_up = static_cast<uint8_t>(up);
    input->button_down = static_cast<uint8_t>(down);
    input->button_left = static_cast<uint8_t>(left);
    input->button_right = static_cast<uint8_t>(right);
    input->button_A = static_cast<uint8_t>(fire);
  }
  // The engine loop's wrapper, or null when none is running.
  std::shared_ptr<TActiveChannel> Engine() const {
    for (const auto& c : *sounds->Channels) {
      if (c->ChannelID == TGlorboidSoundManager::CHANNEL_PLAYER_THRUST) return c;
    }
    return nullptr;
  }
  void EndFrame() {
    sounds->Update();
    platform::Flip();
  }

  std::shared_ptr<TPlayArea> area;
  platform::TImage hull, shieldImage, puff, shot;
  std::shared_ptr<TInput> input;
  std::shared_ptr<TGlorboidSoundManager> sounds;
};

TEST_F(PlayerTest, CreateWaitsAtRestBehindTheShieldAndFillsThePools) {
  auto p = Fly(Avenger(), 400, 300);
  EXPECT_EQ(p->state, TPlayer::STATE_WAITING);
  EXPECT_EQ(p->isActive(), 1);
  EXPECT_EQ(p->shield->isActive(), 1);
  EXPECT_EQ(p->shield->x, 400.0f);
  EXPECT_EQ(p->exhaust->isActive(), 1);
  EXPECT_EQ(p->thrust_direction, 270.0f);
  EXPECT_EQ(p->direction, 270.0f);
  EXPECT_EQ(p->rotation, 270.0f);
  EXPECT_EQ(p->collision_radius, 15.0f);
  EXPECT_EQ(p->MinVelocity, 0.2f);
  EXPECT_EQ(p->MaxVelocity, 10.0f);
  EXPECT_EQ(p->Mass, 3.0f);
  EXPECT_EQ(p->sprite, hull);
  EXPECT_EQ(FreeCount<TGlorb>(), 20);
  EXPECT_EQ(FreeCount<TExhaustParticle>(), 50);

  // Waiting: no collisions even when overlapping.
  auto other = std::make_shared<TSprite>();
  other->InitialiseSprite(puff, 400, 300, 0, 0, 0, area, 3, 1, TColor::Create(1, 1, 1), 1);
  EXPECT_EQ(p->Collide(other), 0);

  // Drawn: the shield, then the hull along its facing.
  p->Render();
  ASSERT_EQ(hl::Draws().size(), 2u);
  EXPECT_EQ(hl::Draws()[0].image, shieldImage);
  EXPECT_EQ(hl::Draws()[1].image, hull);
  EXPECT_EQ(hl::Draws()[1].rotation, 270.0f);

  // An idle frame keeps it waiting.
  p->Update();
  EXPECT_EQ(p->state, TPlayer::STATE_WAITING);
  EXPECT_EQ(p->ticks, 1);
}

TEST_F(PlayerTest, ATurnAloneStartsTheFlightAndBothTurnKeysCancelOut) {
  struct Case {
    int left, right;
    float facing;
  } cases[] = {{1, 0, 267}, {0, 1, 273}, {1, 1, 270}};
  for (const Case& c : cases) {
    auto p = Fly(Avenger());
    Hold(0, 0, c.left, c.right, 0);
    p->Update();
    EXPECT_EQ(p->thrust_direction, c.facing) << c.left << c.right;
    EXPECT_EQ(p->rotation, c.facing);
    EXPECT_EQ(p->state, TPlayer::STATE_OK);
    EXPECT_EQ(p->shield->isActive(), 0);
    EXPECT_EQ(p->x, 400.0f);
    EXPECT_EQ(p->y, 300.0f);
  }
  // Turning through 0 wraps once each way.
  auto p = Fly(Avenger());
  p->thrust_direction = 1;
  Hold(0, 0, 1, 0, 0);
  p->Update();
  EXPECT_EQ(p->thrust_direction, 358.0f);
}

TEST_F(PlayerTest, HeldThrustFollowsTheFrictionSequenceAndStopsAtTheTopSpeed) {
  auto p = Fly(Avenger(), 400, 580);
  Hold(1, 0, 0, 0, 0);
  p->Update();
  EXPECT_EQ(p->thrust_velocity, 0.8f * 0.97f);
  EXPECT_NEAR(p->thrust_velocity, 0.776f, 1e-6);
  EXPECT_FLOAT_EQ(p->y, 580.0f - 0.776f);
  EXPECT_EQ(p->state, TPlayer::STATE_OK);
  p->Update();
  EXPECT_NEAR(p->thrust_velocity, 1.529f, 5e-4);

  // Refused once the speed has reached 10: that frame is friction alone.
  int frames = 2;
  while (p->thrust_velocity < 10 && frames < 100) {
    p->Update();
    ++frames;
  }
  ASSERT_LT(frames, 100);
  EXPECT_LE(p->thrust_velocity, 10.0f + 0.8f);
  const float top = p->thrust_velocity;
  p->Update();
  EXPECT_EQ(p->thrust_velocity, top * 0.97f);
  EXPECT_EQ(p->velocity, 0.0f);
}

TEST_F(PlayerTest, ReverseThrustAndTheSmallSpeedCutOff) {
  // No reverse speed: one frame of braking from 0.5 still reaches -0.9
  // before friction, and no reverse puff comes out.
  auto carrot = TShip::Create("Carrot", 3, hull, 1, 10, 1.4f, 14, 0, 5, 0.99f);
  carrot->AddExhaust(0, 1.0f, 0);
  auto p = Fly(carrot);
  p->thrust_velocity = 0.5f;
  Hold(0, 1, 0, 0, 0);
  p->Update();
  EXPECT_EQ(p->thrust_velocity, (0.5f - 1.4f) * 0.99f);
  EXPECT_TRUE(p->exhaust->particles->IsEmpty());
  p->Update();  // at or below the reverse speed: refused
  EXPECT_EQ(p->thrust_velocity, (0.5f - 1.4f) * 0.99f * 0.99f);

  // Speeds within 0.2 of rest stop at once; beyond, friction applies.
  struct Case {
    float before, after;
  } cases[] = {
      {0.19f, 0}, {-0.19f, 0}, {0.2f, 0}, {-0.21f, -0.21f * 0.97f}, {0.21f, 0.21f * 0.97f}};
  for (const Case& c : cases) {
    auto q = Fly(Avenger());
    q->thrust_velocity = c.before;
    q->velocity = c.before;
    q->ApplyMovement(1);
    EXPECT_EQ(q->thrust_velocity, c.after) << c.before;
    EXPECT_EQ(q->velocity, c.after) << c.before;
  }
}

TEST_F(PlayerTest, ThrustIsRefusedOnlyOnOrPastTheEdgesItPushesToward) {
  struct Case {
    float x, y;
    int up, down;
    bool accepted;
  } cases[] = {
      {800, 300, 1, 0, false}, {400, 600, 1, 0, false}, {0, 300, 1, 0, true},
      {0, 300, 0, 1, false},   {400, 0, 0, 1, false},   {800, 600, 0, 1, true},
  };
  for (const Case& c : cases) {
    auto p = Fly(Avenger(), c.x, c.y);
    Hold(c.up, c.down, 0, 0, 0);
    p->Update();
    EXPECT_EQ(p->thrust_velocity != 0, c.accepted) << c.x << "," << c.y << " " << c.up;
    EXPECT_EQ(p->state, c.accepted ? TPlayer::STATE_OK : TPlayer::STATE_WAITING);
  }
}

TEST_F(PlayerTest, WallsMirrorBothVectorsAndCostOneFrameOfMovement) {
  // 10 pixels from the left edge, drifting left.
  auto p = Fly(Avenger(), 10, 300);
  p->velocity = 2;
  p->direction = 180;
  p->ApplyMovement(1);
  EXPECT_EQ(p->direction, 0.0f);
  EXPECT_EQ(p->thrust_direction, 270.0f);  // 180 - 270, wrapped
  EXPECT_EQ(p->rotation, 270.0f);
  EXPECT_EQ(p->x, 10.0f);
  p->ApplyMovement(1);
  EXPECT_GT(p->x, 10.0f);

  // Into the top-left corner: both reflections in one frame.
  auto c = Fly(Avenger(), 10, 10);
  c->velocity = 4;
  c->direction = 225;
  c->thrust_direction = 200;
  c->ApplyMovement(1);
  EXPECT_EQ(c->direction, 45.0f);
  EXPECT_EQ(c->thrust_direction, 20.0f);  // 180 - 200 = -20, then mirrored to 20
  EXPECT_EQ(c->x, 10.0f);
  EXPECT_EQ(c->y, 10.0f);

  // Unbound (the lost ship): no reflection, it drifts on.
  auto d = Fly(Avenger(), 10, 300);
  d->velocity = 2;
  d->direction = 180;
  d->ApplyMovement(0);
  EXPECT_EQ(d->direction, 180.0f);
  EXPECT_FLOAT_EQ(d->x, 10.0f - 2.0f * 0.97f);
}

TEST_F(PlayerTest, GunsFireOnTheFirstHeldFrameThenEveryDelayPlusOne) {
  auto s = Avenger();
  s->AddWeapon(0, 12, 18, 0);    // muzzle at the nose
  s->AddWeapon(10, 3, 20, 90);   // muzzle on the right flank, aimed 10 degrees right
  auto p = Fly(s);
  Hold(0, 0, 0, 0, 1);

  std::vector<int> gun1, gun2;
  for (int frame = 1; frame <= 28; ++frame) {
    const float last1 = s->Weapons[0][TShip::WEAPON_LAST];
    const float last2 = s->Weapons[1][TShip::WEAPON_LAST];
    p->Update();
    if (s->Weapons[0][TShip::WEAPON_LAST] > last1) gun1.push_back(frame);
    if (s->Weapons[1][TShip::WEAPON_LAST] > last2) gun2.push_back(frame);
    if (frame == 1) {
      EXPECT_EQ(p->state, TPlayer::STATE_OK);
      ASSERT_EQ(p->glorbs->Count(), 2u);
      // Shots move once in the frame they are fired.
      auto nose = p->glorbs->First();
      EXPECT_EQ(nose->direction, 360.0f);
      EXPECT_EQ(nose->velocity, 18.0f);
      EXPECT_FLOAT_EQ(nose->x, 400.0f);
      EXPECT_FLOAT_EQ(nose->y, 300.0f - 10.0f - 18.0f);  // half the hull height ahead
      auto flank = p->glorbs->Last();
      EXPECT_EQ(flank->direction, 370.0f);
      EXPECT_EQ(flank->velocity, 20.0f);
      // Half the hull width to the right, then one step along facing + 10.
      EXPECT_NEAR(flank->x, 420.0f + 20.0f * 0.17364818f, 1e-4);
      EXPECT_NEAR(flank->y, 300.0f - 20.0f * 0.98480775f, 1e-4);
    }
  }
  EXPECT_EQ(gun1, (std::vector<int>{1, 14, 27}));
  EXPECT_EQ(gun2, (std::vector<int>{1, 5, 9, 13, 17, 21, 25}));
}

TEST_F(PlayerTest, HitShotsGoBackToThePoolAndShotsFlyOffTheField) {
  auto s = Avenger();
  s->AddWeapon(0, 100, 18, 0);
  auto p = Fly(s);
  Hold(0, 0, 0, 0, 1);
  p->Update();
  Hold(0, 0, 0, 0, 0);
  ASSERT_EQ(p->glorbs->Count(), 1u);
  EXPECT_EQ(FreeCount<TGlorb>(), 19);
  auto flying = p->glorbs->First();

  // The play screen marks a hit; the ship frees it on its next update.
  flying->active = 0;
  p->Render();
  EXPECT_EQ(hl::Draws().size(), 1u);  // the hull only
  p->Update();
  EXPECT_TRUE(p->glorbs->IsEmpty());
  EXPECT_EQ(TGlorb::FreeList, flying);

  // An unhit shot from the nose (y 290, 18 up per frame, moved once in its
  // first frame) is past the top after 17 frames, off on the 18th, freed on the 19th.
  Hold(0, 0, 0, 0, 1);
  s->Weapons[0][TShip::WEAPON_LAST] = 0;
  p->Update();
  Hold(0, 0, 0, 0, 0);
  int frames = 1;
  while (!p->glorbs->IsEmpty() && frames < 100) {
    p->Update();
    ++frames;
  }
  EXPECT_EQ(frames, 19);
  EXPECT_EQ(FreeCount<TGlorb>(), 20);
}

TEST_F(PlayerTest, ExhaustComesFromTheThrustSpeedAtTheNozzles) {
  auto s = Avenger();
  s->AddExhaust(1, 0.8f, 180);  // forward, straight behind
  s->AddExhaust(0, 0.5f, 0);    // reverse, at the nose
  auto p = Fly(s);
  Hold(1, 0, 0, 0, 0);
  p->Update();
  ASSERT_EQ(p->exhaust->particles->Count(), 1u);
  auto first = p->exhaust->particles->First();
  EXPECT_FLOAT_EQ(first->x, 400.0f);
  EXPECT_FLOAT_EQ(first->y, 300.0f - 0.776f + 15.0f);  // one radius behind
  EXPECT_EQ(first->direction, 270.0f);
  EXPECT_EQ(first->scale, p->thrust_velocity / 10.0f * 0.8f);

  // Key released: puffs go on while the thrust speed decays above 0.2.
  Hold(0, 0, 0, 0, 0);
  int puffing = 0;
  for (int frame = 0; frame < 20; ++frame) {
    const size_t before = p->exhaust->particles->Count();
    p->Update();
    if (p->exhaust->particles->Count() > before) ++puffing;
  }
  EXPECT_GT(puffing, 0);

  // Sliding backwards: reverse puffs at the nose, scaled by the reverse speed.
  auto q = Fly(s);
  q->exhaust->Clear();
  q->thrust_velocity = -4;
  q->Update();
  ASSERT_EQ(q->exhaust->particles->Count(), 1u);
  EXPECT_EQ(q->exhaust->particles->First()->scale, -4.0f * 0.97f / -5.0f * 0.5f);
  EXPECT_FLOAT_EQ(q->exhaust->particles->First()->y, 300.0f + 4.0f * 0.97f - 15.0f);
}

TEST_F(PlayerTest, EngineLoopRunsUnbrokenWhileReversePuffsComeOutAndStopsWithThem) {
  if (!GLORBOIDZ_ALL_RESOURCES) GTEST_SKIP() << "the build embedded no sounds";
  auto s = Avenger();
  s->AddExhaust(0, 0.5f, 0);
  auto p = Fly(s);
  p->setState(TPlayer::STATE_OK);
  p->thrust_velocity = -3;
  Hold(0, 0, 0, 0, 0);

  p->Update();
  EndFrame();
  const auto engine = Engine();
  ASSERT_NE(engine, nullptr);
  const platform::TChannel voice = engine->Channel;
  int frames = 1;
  for (;;) {
    p->Update();
    EndFrame();
    ++frames;
    if (p->thrust_velocity >= -p->MinVelocity) break;
    // The same voice the whole time: never stopped and started again.
    ASSERT_EQ(Engine(), engine) << "frame " << frames;
    ASSERT_EQ(engine->Channel, voice);
  }
  // -3 x 0.97^89 is the first speed within 0.2 of rest: no puff, no engine.
  EXPECT_EQ(frames, 89);
  EXPECT_EQ(Engine(), nullptr);

  // Forward thrust keeps it running only while the key is held.
  Hold(1, 0, 0, 0, 0);
  p->Update();
  EXPECT_NE(Engine(), nullptr);
  Hold(0, 0, 0, 0, 0);
  p->Update();
  EXPECT_EQ(Engine(), nullptr);
}

TEST_F(PlayerTest, OnlyWaitingAndFlyingShipsUpdateAndOnlyFlyingShipsCollide) {
  auto target = std::make_shared<TSprite>();
  target->InitialiseSprite(puff, 400, 300, 0, 0, 0, area, 3, 1, TColor::Create(1, 1, 1), 1);
  auto s = Avenger();
  s->AddWeapon(0, 0, 18, 0);

  auto flying = Fly(s);
  flying->setState(TPlayer::STATE_OK);
  EXPECT_EQ(flying->Collide(target), 1);

  struct Case {
    uint8_t state;
    int active;
  } cases[] = {{TPlayer::STATE_HIT, 0}, {TPlayer::STATE_DEAD, 0}, {TPlayer::STATE_SPAWNING, 1}};
  for (const Case& c : cases) {
    auto p = Fly(s);
    p->setState(c.state);
    EXPECT_EQ(p->isActive(), c.active);
    EXPECT_EQ(p->Collide(target), 0);
    Hold(1, 0, 1, 0, 1);
    p->Update();
    EXPECT_EQ(p->ticks, 0);
    EXPECT_EQ(p->thrust_velocity, 0.0f);
    EXPECT_EQ(p->thrust_direction, 270.0f);
    EXPECT_TRUE(p->glorbs->IsEmpty());
    EXPECT_EQ(p->state, c.state);
    Hold(0, 0, 0, 0, 0);
    platform::Flip();
    p->Render();
    EXPECT_EQ(hl::Draws().empty(), c.active == 0);
  }
}

TEST_F(PlayerTest, LosingTheShipDropsShotsAndPuffsWithoutPoolingAndResetBringsItBack) {
  auto s = Avenger();
  s->AddWeapon(0, 100, 18, 0);
  s->AddExhaust(1, 1, 180);
  auto p = Fly(s);
  Hold(1, 0, 0, 0, 1);
  p->Update();
  p->Update();
  Hold(0, 0, 0, 0, 0);
  ASSERT_EQ(p->glorbs->Count(), 1u);
  ASSERT_EQ(p->exhaust->particles->Count(), 2u);

  p->setState(TPlayer::STATE_HIT);
  EXPECT_EQ(p->isActive(), 0);
  EXPECT_EQ(p->glorbs->Count(), 1u);
  p->setState(TPlayer::STATE_DEAD);
  EXPECT_TRUE(p->glorbs->IsEmpty());
  EXPECT_TRUE(p->exhaust->particles->IsEmpty());
  EXPECT_EQ(FreeCount<TGlorb>(), 19);
  EXPECT_EQ(FreeCount<TExhaustParticle>(), 48);

  // Drifting unseen, then back at the centre for a new start.
  p->velocity = 3;
  p->ApplyMovement(0);
  p->reset(400, 300);
  p->setState(TPlayer::STATE_WAITING);
  EXPECT_EQ(p->isActive(), 1);
  EXPECT_EQ(p->exhaust->isActive(), 1);
  EXPECT_EQ(p->shield->isActive(), 1);
  EXPECT_EQ(p->x, 400.0f);
  EXPECT_EQ(p->y, 300.0f);
  EXPECT_EQ(p->velocity, 0.0f);
  EXPECT_EQ(p->thrust_velocity, 0.0f);
  EXPECT_EQ(p->direction, 270.0f);
  EXPECT_EQ(p->thrust_direction, 270.0f);
}

TEST_F(PlayerTest, RenderLayersShieldExhaustHullThenShotsAndSwitchingOffDropsThem) {
  auto s = Avenger();
  s->AddWeapon(0, 100, 18, 0);
  s->AddExhaust(1, 1, 180);
  auto p = Fly(s);
  Hold(1, 0, 0, 0, 1);
  p->Update();
  Hold(0, 0, 0, 0, 0);
  ASSERT_EQ(p->glorbs->Count(), 1u);
  ASSERT_EQ(p->exhaust->particles->Count(), 1u);

  // Waiting again, as after a new start: the shield goes under everything.
  p->setState(TPlayer::STATE_WAITING);
  platform::Flip();
  p->Render();
  ASSERT_EQ(hl::Draws().size(), 4u);
  EXPECT_EQ(hl::Draws()[0].image, shieldImage);
  EXPECT_EQ(hl::Draws()[1].image, puff);
  EXPECT_EQ(hl::Draws()[2].image, hull);
  EXPECT_EQ(hl::Draws()[2].alpha, 1.0f);
  EXPECT_EQ(hl::Draws()[2].scale_x, 1.0f);
  EXPECT_EQ(hl::Draws()[3].image, shot);

  // Flying: no shield.
  p->setState(TPlayer::STATE_OK);
  platform::Flip();
  p->Render();
  ASSERT_EQ(hl::Draws().size(), 3u);
  EXPECT_EQ(hl::Draws()[0].image, puff);
  EXPECT_EQ(hl::Draws()[1].image, hull);
  EXPECT_EQ(hl::Draws()[2].image, shot);

  // Switched off: the emitter with it, puffs and shots dropped, not pooled.
  p->setActive(0);
  EXPECT_EQ(p->exhaust->isActive(), 0);
  EXPECT_TRUE(p->glorbs->IsEmpty());
  EXPECT_TRUE(p->exhaust->particles->IsEmpty());
  EXPECT_EQ(FreeCount<TGlorb>(), 19);
  EXPECT_EQ(FreeCount<TExhaustParticle>(), 49);
  platform::Flip();
  p->Render();
  EXPECT_TRUE(hl::Draws().empty());
}

TEST_F(PlayerTest, BounceLeavesAllTheMotionAsDriftAndTheFacingAsItWas) {
  auto p = Fly(Avenger(), 400, 300);
  p->setState(TPlayer::STATE_OK);
  p->thrust_velocity = 6;
  p->thrust_direction = 0;  // moving right, towards the disc
  EXPECT_FLOAT_EQ(p->VelocityX(), 6.0f);
  p->velocity = 2;
  p->direction = 90;
  EXPECT_FLOAT_EQ(p->VelocityX(), 6.0f);
  EXPECT_FLOAT_EQ(p->VelocityY(), 2.0f);

  auto disc = std::make_shared<TBouncySprite>();
  disc->InitialiseBouncySprite(puff, 420, 300, 0, 0, 0, area, 3, 1, TColor::Create(1, 1, 1), 1,
                               0.2f, 6, 8);
  p->Bounce(disc);
  EXPECT_EQ(p->thrust_velocity, 0.0f);
  EXPECT_EQ(p->thrust_direction, 0.0f);
  EXPECT_GT(p->velocity, 0.0f);
  EXPECT_LE(p->velocity, p->MaxVelocity);
  EXPECT_LT(p->VelocityX(), 0.0f);  // thrown back
  // The bounce's skipped step: the next movement leaves the position alone.
  const float x = p->x;
  p->ApplyMovement(1);
  EXPECT_EQ(p->x, x);
}

}  // namespace
