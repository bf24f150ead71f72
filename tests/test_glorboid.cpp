// The glorboid: waiting pulse, drift and wall reflections, growth, the
// response to a shot (push or division), stability countdown, colour cycles
// and the pool, frame by frame on the headless backend.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game/TGlorb.h"
#include "game/TGlorboid.h"
#include "platform/collections.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"
#include "support/test_screen.h"

namespace hl = platform::headless;

namespace {

struct Rgb {
  int r, g, b;
};

Rgb ColourOf(const TGlorboid& g) { return {g.color->red, g.color->green, g.color->blue}; }

class GlorboidTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area = OpenTestScreen();
    image = platform::LoadImage(platform::CreatePixmap(99, 98));
    TGlorboid::FreeList = nullptr;
    TGlorboid::NextChannelID = 0;
  }

  // A glorboid in play: stability start 1000, threshold 100, 4 hits, step 0.1.
  std::shared_ptr<TGlorboid> InPlay(float x, float y, float d, float v, int ss = 1000,
                                    int st = 100) {
    auto g = TGlorboid::Create(image, x, y, d, v, ss, st, 4, 0.1f, area);
    g->setState(TGlorboid::STATE_OK);
    return g;
  }

  // A shot as the play screen hands it over; its velocity is that of its
  // stored direction d.
  std::shared_ptr<TGlorb> Shot(float x, float y, float v, float d, float scale = 1.0f) {
    auto s = TGlorb::Create(nullptr, x, y, d, v, area);
    s->scale = scale;
    return s;
  }

  static void Run(TGlorboid& g, int updates) {
    for (int i = 0; i < updates; ++i) g.Update();
  }

  std::shared_ptr<TPlayArea> area;
  platform::TImage image;
};

TEST_F(GlorboidTest, CreateMakesAWaitingBlueGlorboidWithCollisionsOff) {
  auto g = TGlorboid::Create(image, 100, 200, 30, 2, 1000, 100, 4, 0.1f, area);
  EXPECT_EQ(g->x, 100.0f);
  EXPECT_EQ(g->y, 200.0f);
  EXPECT_EQ(g->direction, 30.0f);  // direction before speed
  EXPECT_EQ(g->velocity, 2.0f);
  EXPECT_EQ(g->state, TGlorboid::STATE_WAITING);
  EXPECT_EQ(g->active, 1);
  EXPECT_EQ(g->DisableCollisions, 1);
  EXPECT_EQ(ColourOf(*g).r, 0);
  EXPECT_EQ(ColourOf(*g).g, 0);
  EXPECT_EQ(ColourOf(*g).b, 255);
  EXPECT_EQ(g->collision_radius, 30.0f);
  EXPECT_EQ(g->scale, 1.0f);
  EXPECT_EQ(g->alpha, 1.0f);
  EXPECT_EQ(g->MinVelocity, 0.2f);
  EXPECT_EQ(g->MaxVelocity, 6.0f);
  EXPECT_EQ(g->Mass, 8.0f);
  EXPECT_EQ(g->StabilityCounter, 1000);
  EXPECT_EQ(g->hits, 4);
  EXPECT_EQ(g->hitsStart, 4);
  EXPECT_EQ(g->NextScale, 1.0f);
  EXPECT_EQ(g->ScaleStep, 0.1f);
  EXPECT_EQ(g->blend, platform::ALPHABLEND);
}

TEST_F(GlorboidTest, PoolHandsOutLastMadeFirstAndChannelsKeepRising) {
  TGlorboid::InitialisePool(3);
  std::vector<TGlorboid*> pooled;
  for (auto g = TGlorboid::FreeList; g != nullptr; g = g->_Next) pooled.push_back(g.get());
  ASSERT_EQ(pooled.size(), 3u);
  EXPECT_EQ(pooled[0]->ChannelID, 2);
  EXPECT_EQ(pooled[2]->ChannelID, 0);

  std::vector<std::shared_ptr<TGlorboid>> taken;
  for (int i = 0; i < 3; ++i) {
    taken.push_back(InPlay(400, 300, 0, 0));
    EXPECT_EQ(taken.back().get(), pooled[static_cast<size_t>(i)]);
    EXPECT_EQ(taken.back()->ChannelID, 3 + i);
    EXPECT_EQ(taken.back()->_Next, nullptr);
  }
  EXPECT_EQ(TGlorboid::FreeList, nullptr);
  auto fresh = InPlay(400, 300, 0, 0);
  EXPECT_EQ(fresh->ChannelID, 6);

  // A refill restarts the numbers: after 32 the game's glorboids start at 32.
  TGlorboid::InitialisePool(32);
  EXPECT_EQ(InPlay(0, 0, 0, 0)->ChannelID, 32);
  EXPECT_EQ(InPlay(0, 0, 0, 0)->ChannelID, 33);
}

TEST_F(GlorboidTest, FreeUnlinksFromItsListAndIsReusedFirst) {
  platform::TList<TGlorboid> list;
  auto g = InPlay(400, 300, 0, 0);
  g->link = list.AddLast(g);
  TGlorboid* raw = g.get();
  g->Free();
  g.reset();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(TGlorboid::FreeList.get(), raw);
  EXPECT_EQ(InPlay(1, 2, 0, 0).get(), raw);
}

// From alpha 1.0 rising: 1.025 turns it, it falls to 0.175 (single-precision
// steps pass just above 0.2), rises to 0.8: a 50-frame cycle. Nothing else
// happens while waiting.
TEST_F(GlorboidTest, WaitingPulsesAlphaOnlyAndTurnsAt0175And08) {
  auto g = TGlorboid::Create(image, 400, 300, 45, 3, 5, 2, 4, 0.1f, area);
  std::vector<float> alphas;
  for (int i = 0; i < 101; ++i) {
    g->Update();
    alphas.push_back(g->alpha);
    if (i == 0) {
      EXPECT_EQ(g->dAlpha, -0.025f);  // turned at once
    }
  }
  EXPECT_FLOAT_EQ(alphas[0], 1.025f);
  std::vector<int> turns;
  for (size_t i = 1; i + 1 < alphas.size(); ++i) {
    if ((alphas[i] - alphas[i - 1]) * (alphas[i + 1] - alphas[i]) < 0) {
      turns.push_back(static_cast<int>(i));
    }
  }
  ASSERT_GE(turns.size(), 3u);
  EXPECT_NEAR(alphas[static_cast<size_t>(turns[0])], 0.175f, 1e-5);
  EXPECT_NEAR(alphas[static_cast<size_t>(turns[1])], 0.8f, 1e-5);
  EXPECT_NEAR(alphas[static_cast<size_t>(turns[2])], 0.175f, 1e-5);
  EXPECT_EQ(turns[2] - turns[0], 50);

  EXPECT_EQ(g->x, 400.0f);
  EXPECT_EQ(g->y, 300.0f);
  EXPECT_EQ(g->ticks, 0);
  EXPECT_EQ(g->rotation, 0.0f);
  EXPECT_EQ(g->StabilityCounter, 5);
  EXPECT_EQ(g->DisableCollisions, 1);
  EXPECT_EQ(ColourOf(*g).b, 255);
  EXPECT_EQ(ColourOf(*g).g, 0);

  g->setState(TGlorboid::STATE_OK);
  EXPECT_EQ(g->alpha, 1.0f);
}

TEST_F(GlorboidTest, DriftsSpinsAndStopsBelowTheSlowestSpeed) {
  auto g = InPlay(400, 300, 0, 2);
  Run(*g, 3);
  EXPECT_EQ(g->x, 406.0f);
  EXPECT_EQ(g->rotation, 3.0f);
  EXPECT_EQ(g->ticks, 3);

  const struct {
    float v, after;
  } cases[] = {{0.19f, 0.0f}, {-0.19f, 0.0f}, {0.2f, 0.2f}, {-0.2f, -0.2f}, {0.0f, 0.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.v);
    auto s = InPlay(400, 300, 0, c.v);
    s->Update();
    EXPECT_EQ(s->velocity, c.after);
    if (c.after == 0) {
      EXPECT_EQ(s->x, 400.0f);
    }
  }
}

// Reflections at each wall and in a corner: placed against the wall, the
// extra degree once, no movement in that frame.
TEST_F(GlorboidTest, WallsReflectPlaceAndAddOneDegreeOnce) {
  const struct {
    const char* name;
    float x, y, d;
    float x_after, y_after, d_after;
  } cases[] = {
      {"left", 31, 300, 180, 30, 300, 1},
      {"right", 769, 300, 0, 770, 300, 181},
      {"top", 400, 31, 270, 400, 30, 91},
      {"bottom", 400, 569, 90, 400, 570, 271},
      {"top-left corner", 31, 31, 225, 30, 30, 46},
      {"bottom-right corner", 769, 569, 45, 770, 570, 226},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = InPlay(c.x, c.y, c.d, 2);
    g->Update();
    EXPECT_FLOAT_EQ(g->x, c.x_after);
    EXPECT_FLOAT_EQ(g->y, c.y_after);
    EXPECT_FLOAT_EQ(g->direction, c.d_after);
    EXPECT_EQ(g->SkipMovement, 0);
  }

  // The radius follows the scale: at scale 2 the left wall is met at 60.
  auto big = InPlay(70, 300, 180, 12);
  big->scale = 2.0f;
  big->NextScale = 2.0f;
  big->Update();
  EXPECT_EQ(big->x, 60.0f);
}

TEST_F(GlorboidTest, GrowsTowardNextScaleAndPassesItByAtMostOneStep) {
  auto g = InPlay(400, 300, 0, 0);
  g->NextScale = 1.05f;
  Run(*g, 20);
  EXPECT_GE(g->scale, 1.05f);
  EXPECT_LT(g->scale, 1.05f + 0.01f);
  g->NextScale = 1.0f;
  const float grown = g->scale;
  Run(*g, 5);
  EXPECT_EQ(g->scale, grown);  // never shrinks
}

// Scale step 0.1 and 11 frames between hits: ten hits grow it to just above
// 2.0 in single precision, so the 11th divides; a hit below 2.0 never does.
TEST_F(GlorboidTest, DividesOnTheEleventhHitOnlyOnceTheScaleHasGrown) {
  auto g = InPlay(400, 300, 0, 0);
  Run(*g, 1);  // collisions on
  auto still = Shot(370, 300, 0, 0);
  for (int hit = 1; hit <= 10; ++hit) {
    SCOPED_TRACE(hit);
    EXPECT_EQ(g->notifyHit(still), 0);
    g->x = 400;
    g->y = 300;
    Run(*g, 11);
  }
  EXPECT_GT(g->scale, 2.0f);
  EXPECT_LT(g->scale, 2.02f);
  EXPECT_EQ(g->hits, 14);
  EXPECT_EQ(g->notifyHit(still), 1);

  auto eager = InPlay(400, 300, 0, 0);
  for (int hit = 0; hit < 30; ++hit) EXPECT_EQ(eager->notifyHit(still), 0);
  EXPECT_GT(eager->NextScale, 3.9f);
  EXPECT_EQ(eager->scale, 1.0f);
}

TEST_F(GlorboidTest, DivisionResetsMovesBackTurnsAndSwitchesCollisionsOff) {
  auto g = InPlay(400, 300, 30, 3);
  Run(*g, 1);
  g->scale = 2.0f;
  g->NextScale = 2.5f;
  g->hits = 11;
  g->StabilityCounter = 50;
  const float x = g->x, y = g->y;
  EXPECT_EQ(g->notifyHit(Shot(380, 300, 10, 0)), 1);
  // Half of 99 by 98, in whole pixels.
  EXPECT_EQ(g->x, x - 49);
  EXPECT_EQ(g->y, y - 49);
  EXPECT_EQ(g->direction, -60.0f);  // not wrapped here
  EXPECT_EQ(g->velocity, 3.0f);
  EXPECT_EQ(g->scale, 1.0f);
  EXPECT_EQ(g->NextScale, 1.0f);
  EXPECT_EQ(g->hits, 4);
  EXPECT_EQ(g->DisableCollisions, 1);
  EXPECT_EQ(ColourOf(*g).b, 255);
  EXPECT_EQ(ColourOf(*g).g, 0);
  EXPECT_EQ(g->StabilityCounter, 50);  // only a plain hit restarts it
}

// The push along the line of centres: shot mass 0.5 x its scale against
// 8 x the glorboid's scale, new speed capped at 6. The new direction follows
// the game's rule, the arc tangent of vx / vy (not vy / vx), reversed when
// vy is 0, so only a diagonal line gives the true heading.
TEST_F(GlorboidTest, PlainHitPushesAlongTheLineOfCentresAndCapsTheSpeed) {
  const struct {
    const char* name;
    float shot_x, shot_y, shot_direction;
    float shot_speed, shot_scale, glorboid_scale;
    float speed, direction;
  } cases[] = {
      {"light shot", 370, 270, 45, 10, 1, 1, 20.0f / 17, 45},
      {"heavier shot", 370, 270, 45, 10, 2, 1, 20.0f / 9, 45},
      {"bigger glorboid", 370, 270, 45, 10, 1, 1.5f, 20.0f / 25, 45},
      {"capped", 370, 270, 45, 100, 1, 1, 6.0f, 45},
      // Line 4:3 down-right, shot flying along +x: pushed at atan(4/3), not
      // at the true heading atan(3/4).
      {"off the diagonal", 360, 270, 0, 10, 1, 1, 16.0f / 17, 53.130102f},
      // Straight from the left: vy is 0, so the old direction 0 is reversed.
      {"level line", 370, 300, 0, 10, 1, 1, 20.0f / 17, 180},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = InPlay(400, 300, 0, 0);
    Run(*g, 1);
    g->scale = c.glorboid_scale;
    g->NextScale = c.glorboid_scale;
    g->StabilityCounter = 10;
    const int count = g->CollisionCount;
    EXPECT_EQ(g->notifyHit(Shot(c.shot_x, c.shot_y, c.shot_speed, c.shot_direction, c.shot_scale)),
              0);
    EXPECT_NEAR(g->velocity, c.speed, 1e-5);
    EXPECT_NEAR(g->direction, c.direction, 1e-4);
    EXPECT_EQ(g->SkipMovement, 1);
    EXPECT_EQ(g->CollisionCount, count + 1);
    EXPECT_EQ(g->StabilityCounter, 1000);
    EXPECT_EQ(ColourOf(*g).r, 0);
    EXPECT_EQ(ColourOf(*g).g, 255);
    EXPECT_EQ(ColourOf(*g).b, 0);
    EXPECT_FLOAT_EQ(g->NextScale, c.glorboid_scale + 0.1f);
    EXPECT_EQ(g->hits, 5);

    // The next update does not move it but turns it by the extra degree.
    g->Update();
    EXPECT_EQ(g->x, 400.0f);
    EXPECT_EQ(g->y, 300.0f);
    EXPECT_NEAR(g->direction, c.direction + 1, 1e-4);
  }
}

// A shot exactly at the centre gives no line to push along: the hit counts
// in full (growth, colour, counters, speed cap) but nothing is pushed, and
// position and direction stay numbers.
TEST_F(GlorboidTest, ShotAtTheCentreCountsTheHitWithoutAPush) {
  auto g = InPlay(400, 300, 30, 2);
  Run(*g, 1);
  g->velocity = 7.5f;  // above the cap, as a bounce may leave it
  g->StabilityCounter = 3;
  const float d = g->direction;
  EXPECT_EQ(g->notifyHit(Shot(g->x, g->y, 10, 45)), 0);
  EXPECT_EQ(g->velocity, 6.0f);
  EXPECT_EQ(g->direction, d);
  EXPECT_EQ(g->StabilityCounter, 1000);
  EXPECT_EQ(g->CollisionCount, 1);
  EXPECT_EQ(g->SkipMovement, 1);
  EXPECT_EQ(ColourOf(*g).g, 255);
  EXPECT_FLOAT_EQ(g->NextScale, 1.1f);
  Run(*g, 30);
  EXPECT_TRUE(std::isfinite(g->x));
  EXPECT_TRUE(std::isfinite(g->y));
  EXPECT_TRUE(std::isfinite(g->direction));
  EXPECT_TRUE(std::isfinite(g->velocity));
}

// Left alone with collisions on, it counts down 1000 updates to 0 and bursts
// on the next one; the first update in play only switches collisions on.
TEST_F(GlorboidTest, CountsDownOnlyWithCollisionsOnAndBursts) {
  auto g = InPlay(400, 300, 0, 0);
  Run(*g, 1);
  EXPECT_EQ(g->DisableCollisions, 0);
  EXPECT_EQ(g->StabilityCounter, 1000);
  Run(*g, 1000);
  EXPECT_EQ(g->StabilityCounter, 0);
  EXPECT_EQ(g->active, 1);
  EXPECT_EQ(g->IsStable(), 0);
  g->Update();
  EXPECT_EQ(g->active, 0);
  EXPECT_EQ(g->StabilityCounter, 1000);
  EXPECT_EQ(g->IsStable(), 0);  // burst, however high the counter

  // An inactive glorboid still counts ticks but does nothing else.
  const float r = g->rotation;
  g->Update();
  EXPECT_EQ(g->rotation, r);
  EXPECT_EQ(g->ticks, 1003);
}

TEST_F(GlorboidTest, IsStableAboveTheThresholdOnly) {
  const struct {
    int counter, stable;
  } cases[] = {{101, 1}, {100, 0}, {99, 0}};
  for (const auto& c : cases) {
    auto g = InPlay(400, 300, 0, 0);
    g->StabilityCounter = c.counter;
    EXPECT_EQ(g->IsStable(), c.stable) << c.counter;
  }
}

// A plain hit is pure green for one frame and white again 17 updates later.
TEST_F(GlorboidTest, HitFlashFadesBackToWhiteIn17Frames) {
  auto g = InPlay(400, 300, 0, 0);
  Run(*g, 1);
  g->notifyHit(Shot(370, 300, 0, 0));
  for (int i = 1; i <= 17; ++i) {
    g->Update();
    const Rgb c = ColourOf(*g);
    if (i < 17) {
      EXPECT_EQ(c.r, 15 * i) << i;
      EXPECT_EQ(c.g, 255) << i;
    } else {
      EXPECT_EQ(c.r, 255);
      EXPECT_EQ(c.b, 255);
    }
  }
}

// Below its threshold it flashes red every 17 frames.
TEST_F(GlorboidTest, UnstableFlashesRedEvery17Frames) {
  auto g = InPlay(400, 300, 0, 0, 1000, 100);
  Run(*g, 1);
  g->StabilityCounter = 60;
  std::vector<int> flashes;
  for (int i = 0; i < 60; ++i) {
    g->Update();
    const Rgb c = ColourOf(*g);
    if (c.r == 255 && c.g == 15) flashes.push_back(i);
  }
  ASSERT_EQ(flashes.size(), 4u);
  EXPECT_EQ(flashes[0], 0);
  EXPECT_EQ(flashes[1] - flashes[0], 17);
  EXPECT_EQ(flashes[3] - flashes[2], 17);
}

// With collisions off and contact on every frame it cycles blue to white and
// back in 18 frames, and cannot bounce; a frame without contact ends it.
TEST_F(GlorboidTest, CollisionsStayOffWhileTouchingAndCycleFromBlue) {
  auto g = InPlay(400, 300, 0, 1);
  auto h = InPlay(440, 300, 180, 1);
  std::vector<Rgb> colours;
  for (int i = 0; i < 36; ++i) {
    g->Bounce(h);
    EXPECT_EQ(g->velocity, 1.0f);
    EXPECT_EQ(h->velocity, 1.0f);
    g->Update();
    h->Update();
    colours.push_back(ColourOf(*g));
    EXPECT_EQ(g->DisableCollisions, 1);
  }
  EXPECT_EQ(colours[0].r, 15);
  EXPECT_EQ(colours[0].g, 15);
  EXPECT_EQ(colours[0].b, 255);
  EXPECT_EQ(colours[16].r, 255);
  EXPECT_EQ(colours[16].g, 255);
  EXPECT_EQ(colours[17].r, 0);
  EXPECT_EQ(colours[17].g, 0);
  EXPECT_EQ(colours[35].r, 0);
  EXPECT_EQ(g->StabilityCounter, 1000);

  g->Update();
  EXPECT_EQ(g->DisableCollisions, 0);
  EXPECT_EQ(ColourOf(*g).r, 255);
  EXPECT_EQ(ColourOf(*g).g, 255);
  EXPECT_EQ(ColourOf(*g).b, 255);
  EXPECT_EQ(g->StabilityCounter, 1000);
}

TEST_F(GlorboidTest, RenderDrawsItsImageWithItsStateAndNothingOnceBurst) {
  auto g = InPlay(400, 300, 0, 0);
  g->scale = 1.5f;
  g->rotation = 20;
  g->render();
  ASSERT_EQ(hl::Draws().size(), 1u);
  const auto& d = hl::Draws()[0];
  EXPECT_EQ(d.image, image);
  EXPECT_EQ(d.x, 400.0f);
  EXPECT_EQ(d.scale_x, 1.5f);
  EXPECT_EQ(d.rotation, 20.0f);
  EXPECT_EQ(d.red, 0);
  EXPECT_EQ(d.blue, 255);
  g->active = 0;
  g->render();
  EXPECT_EQ(hl::Draws().size(), 1u);
}

}  // namespace
