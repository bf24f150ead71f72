// The elastic bounce of two bouncy sprites.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "util/TBouncySprite.h"

namespace {

std::shared_ptr<TBouncySprite> Body(float x, float y, float v, float d, float radius = 30,
                                    float maxv = 100, float mass = 8, float scale = 1) {
  auto b = std::make_shared<TBouncySprite>();
  b->InitialiseBouncySprite(nullptr, x, y, v, d, 0, nullptr, platform::ALPHABLEND, 1.0f, nullptr,
                            scale, 0.2f, maxv, mass);
  b->collision_radius = radius;
  return b;
}

// Motion from an override, like the ship's drift plus thrust.
class TPushedBody : public TBouncySprite {
 public:
  float vx = 0, vy = 0;
  float VelocityX() const override { return vx; }
  float VelocityY() const override { return vy; }
};

class BounceTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::headless::Reset(); }
};

TEST_F(BounceTest, InitialiseTakesTheMinimumBeforeTheMaximum) {
  auto b = std::make_shared<TBouncySprite>();
  b->InitialiseBouncySprite(nullptr, 1, 2, 3, 4, 5, nullptr, platform::ALPHABLEND, 0.5f, nullptr,
                            1.5f, 0.2f, 6.0f, 8.0f);
  EXPECT_EQ(b->active, 1);
  EXPECT_EQ(b->MinVelocity, 0.2f);
  EXPECT_EQ(b->MaxVelocity, 6.0f);
  EXPECT_EQ(b->Mass, 8.0f);
  EXPECT_EQ(b->scale, 1.5f);
}

// Equal bodies, S moving at 2 along +x into T at rest: S stops, T takes the
// speed, both directions come out as the old ones reversed (the vertical
// components are 0), and the overlap decides the separation.
TEST_F(BounceTest, HeadOnBetweenEqualBodiesToTheLastDigit) {
  const struct {
    float distance;
    float sx, tx;  // positions afterwards
  } cases[] = {
      {20, -19, 1},   // 0 + 2 + 20 < 60: both move (60 - 22) / 2 = 19 along 180
      {40, -9, 31},   // 0 + 2 + 40 < 60: 9 each
      {58, 0, 58},    // 0 + 2 + 58 is not below 60: nothing moves
  };
  for (const auto& c : cases) {
    auto s = Body(0, 0, 2, 0);
    auto t = Body(c.distance, 0, 0, 0);
    s->Bounce(t);
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(s->velocity, 0.0f);
    EXPECT_EQ(s->direction, 180.0f);
    EXPECT_EQ(t->velocity, 2.0f);
    EXPECT_EQ(t->direction, 180.0f);
    EXPECT_EQ(s->x, c.sx);
    EXPECT_EQ(t->x, c.tx);
    // sin 180 is not exactly 0 in double precision
    EXPECT_NEAR(s->y, 0.0f, 1e-12);
    EXPECT_NEAR(t->y, 0.0f, 1e-12);
    EXPECT_EQ(s->SkipMovement, 1);
    EXPECT_EQ(t->SkipMovement, 1);
    EXPECT_EQ(s->CollisionCount, 1);
    EXPECT_EQ(t->CollisionCount, 1);
  }
}

TEST_F(BounceTest, ReceiverMotionComesFromItsOverride) {
  auto s = std::make_shared<TPushedBody>();
  s->InitialiseBouncySprite(nullptr, 0, 0, 0, 0, 0, nullptr, platform::ALPHABLEND, 1, nullptr, 1,
                            0.2f, 100, 8);
  s->collision_radius = 30;
  s->vx = 2;  // speed and direction say "at rest"
  auto t = Body(20, 0, 0, 0);
  s->Bounce(t);
  EXPECT_EQ(t->velocity, 2.0f);
  EXPECT_EQ(s->x, -19.0f);
  EXPECT_EQ(t->x, 1.0f);
}

TEST_F(BounceTest, DisabledCollisionsChangeOnlyTheContactCounters) {
  for (int which = 0; which < 2; ++which) {
    auto s = Body(0, 0, 2, 0);
    auto t = Body(20, 0, 0, 0);
    (which == 0 ? s : t)->DisableCollisions = 1;
    s->Bounce(t);
    SCOPED_TRACE(which == 0 ? "receiver disabled" : "target disabled");
    EXPECT_EQ(s->velocity, 2.0f);
    EXPECT_EQ(s->direction, 0.0f);
    EXPECT_EQ(s->x, 0.0f);
    EXPECT_EQ(t->velocity, 0.0f);
    EXPECT_EQ(t->x, 20.0f);
    EXPECT_EQ(s->SkipMovement, 0);
    EXPECT_EQ(t->SkipMovement, 0);
    EXPECT_EQ(s->CollisionCount, 1);
    EXPECT_EQ(t->CollisionCount, 1);
  }
}

TEST_F(BounceTest, BodiesOnTheSameCentreOnlyCountTheContact) {
  auto s = Body(100, 100, 2, 30);
  auto t = Body(100, 100, 1, 200);
  s->Bounce(t);
  s->Bounce(t);
  EXPECT_EQ(s->x, 100.0f);
  EXPECT_EQ(s->y, 100.0f);
  EXPECT_EQ(s->velocity, 2.0f);
  EXPECT_EQ(s->direction, 30.0f);
  EXPECT_EQ(t->x, 100.0f);
  EXPECT_EQ(t->velocity, 1.0f);
  EXPECT_EQ(t->direction, 200.0f);
  EXPECT_EQ(s->SkipMovement, 0);
  EXPECT_EQ(s->CollisionCount, 2);
  EXPECT_EQ(t->CollisionCount, 2);
}

TEST_F(BounceTest, BothSpeedsAreCappedByTheReceiver) {
  const struct {
    float receiverMax, targetMax, expected;
  } cases[] = {{6, 100, 6}, {100, 1, 7.5f}};
  for (const auto& c : cases) {
    auto s = Body(0, 0, 7.5f, 0, 30, c.receiverMax);
    auto t = Body(50, 0, 0, 0, 30, c.targetMax);
    s->Bounce(t);
    EXPECT_EQ(t->velocity, c.expected) << "receiver limit " << c.receiverMax;
  }
  // The receiver's own new speed is capped the same way.
  auto s = Body(0, 0, 0, 0, 30, 6);
  auto t = Body(50, 0, 7.5f, 180);
  s->Bounce(t);
  EXPECT_EQ(s->velocity, 6.0f);
}

TEST_F(BounceTest, HeavierBodyKeepsMoreOfItsSpeed) {
  // A target twice as heavy (by scale) takes 2/3 of the speed, the receiver
  // rebounds at 1/3.
  auto s = Body(0, 0, 3, 0, 30, 100, 8, 1);
  auto t = Body(100, 0, 0, 0, 30, 100, 8, 2);
  s->Bounce(t);
  EXPECT_FLOAT_EQ(s->velocity, 1.0f);
  EXPECT_FLOAT_EQ(t->velocity, 2.0f);
}

// The new direction is the arc tangent of vx / vy (plus 180 when vx < 0),
// not the true direction. The target at rest takes the receiver's normal
// component, so the line of centres sets the target's (vx, vy).
TEST_F(BounceTest, DirectionIsRebuiltFromVxOverVy) {
  const struct {
    float px, py;     // target's new motion is a positive multiple of this
    float expected;   // direction the rule gives
  } cases[] = {
      {3, 3, 45}, {-3, -3, 225}, {1, 2, 26.565051f}, {-1, 2, 153.43495f}, {0, 5, 0}, {0, -5, 0},
  };
  for (const auto& c : cases) {
    const double length = std::sqrt(c.px * c.px + c.py * c.py);
    const float heading = static_cast<float>(platform::ATan2(c.py, c.px));
    auto s = Body(0, 0, 4, heading);
    auto t = Body(static_cast<float>(20 * c.px / length), static_cast<float>(20 * c.py / length),
                  0, 77);
    s->Bounce(t);
    SCOPED_TRACE(::testing::Message() << "(" << c.px << ", " << c.py << ")");
    EXPECT_NEAR(t->velocity, 4.0f, 1e-5);
    EXPECT_NEAR(t->direction, c.expected, 1e-3);
  }
}

TEST_F(BounceTest, NoVerticalComponentReversesTheOldDirection) {
  // (4, 0) and (-4, 0) alike: the target's old direction 30 turns into 210.
  const struct {
    float sx, sd, tx;
  } cases[] = {{0, 0, 20}, {20, 180, 0}};
  for (const auto& c : cases) {
    auto s = Body(c.sx, 0, 4, c.sd);
    auto t = Body(c.tx, 0, 0, 30);
    s->Bounce(t);
    EXPECT_EQ(t->direction, 210.0f) << "receiver heading " << c.sd;
    EXPECT_EQ(t->velocity, 4.0f);
  }
}

}  // namespace
