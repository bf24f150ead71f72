// Explosions: ring layout, particle flight and lifetimes, the end of a burst.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/TExplosion.h"
#include "game/TExplosionCollect.h"
#include "game/TExplosionParticle.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "util/TParticleManager.h"
#include "support/pool_count.h"
#include "support/test_screen.h"

namespace {

// Counts particles left in the TExplosionParticle free list; Create takes from it and a finished
// burst gives them back.
int FreeCount() { return ::FreeCount<TExplosionParticle>(); }

// static_pointer_cast does no check, so this relies on every entry of particles being a
// TExplosionParticle.
std::shared_ptr<TExplosionParticle> At(const std::shared_ptr<TExplosion>& e, int i) {
  return std::static_pointer_cast<TExplosionParticle>(e->particles[static_cast<size_t>(i)]);
}

class ExplosionTest : public ::testing::Test {
 protected:
  // Seed 7 fixes the random ring starts; clearing FreeList before InitialisePool(2000) makes every
  // test begin with exactly 2000 free particles.
  void SetUp() override {
    area = OpenTestScreen();
    platform::SeedRnd(7);
    TExplosionParticle::FreeList = nullptr;
    TExplosionParticle::InitialisePool(2000);
  }
  std::shared_ptr<TPlayArea> area;
};

// 24 particles per ring times three rings gives 72; each ring steps 360 / 24 = 15 degrees from a
// random start in [0, 15), starts at velocity 16, and ring 0 gets the friction cubed, ring 1
// squared, ring 2 as given.
TEST_F(ExplosionTest, RingsLieSideBySideEachWithItsStepFrictionAndPicture) {
  auto e = TExplosion::Create(400, 300, 24, 1, 0.05f, 0.9f, area);
  ASSERT_EQ(e->particles.size(), 72u);
  EXPECT_EQ(e->isActive(), 1);
  EXPECT_EQ(FreeCount(), 2000 - 72);
  const float frictions[3] = {0.9f * 0.9f * 0.9f, 0.9f * 0.9f, 0.9f};
  for (int ring = 0; ring < 3; ++ring) {
    const float start = At(e, ring * 24)->direction;
    EXPECT_GE(start, 0.0f);
    EXPECT_LT(start, 15.0f);
    for (int i = 0; i < 24; ++i) {
      auto p = At(e, ring * 24 + i);
      EXPECT_EQ(p->direction, start + static_cast<float>(15 * i));
      EXPECT_EQ(p->rotation, p->direction);
      EXPECT_EQ(p->velocity, 16.0f);
      EXPECT_EQ(p->fade, 0.05f);
      EXPECT_EQ(p->friction, frictions[ring]);
      EXPECT_EQ(p->x, 400.0f);
      EXPECT_EQ(p->y, 300.0f);
      EXPECT_EQ(p->sprite, At(e, ring * 24)->sprite);
    }
  }
  // Three pictures, one per ring; with the pictures embedded none is missing.
  std::set<platform::TImage> pictures = {At(e, 0)->sprite, At(e, 24)->sprite, At(e, 48)->sprite};
  // Without the embedded pictures a ring's sprite may be null or shared, so the distinctness
  // checks only run when the resources are built in.
  if (GLORBOIDZ_ALL_RESOURCES) {
    EXPECT_EQ(pictures.size(), 3u);
    EXPECT_EQ(pictures.count(nullptr), 0u);
  }
  // Each ring draws its own random start.
  EXPECT_FALSE(At(e, 0)->direction == At(e, 24)->direction &&
               At(e, 24)->direction == At(e, 48)->direction);
}

// 360 / 32 is taken in integers, so the step is 11 rather than 11.25 and the random start stays
// below 11.
TEST_F(ExplosionTest, RingStepIsAnIntegerDivisionOf360) {
  auto e32 = TExplosion::Create(400, 300, 32, 4, 0.02f, 0.98f, area);
  EXPECT_EQ(At(e32, 1)->direction - At(e32, 0)->direction, 11.0f);
  EXPECT_LT(At(e32, 0)->direction, 11.0f);

  // Above 360 the step is 0: the whole ring starts in direction 0.
  auto wide = TExplosion::Create(400, 300, 400, 1, 0.1f, 0.97f, area);
  // 400 per ring gives 1200 particles; 360 / 400 is 0 in integers, so every particle, start
  // included, points at direction 0.
  ASSERT_EQ(wide->particles.size(), 1200u);
  for (int i : {0, 399, 400, 1199}) EXPECT_EQ(At(wide, i)->direction, 0.0f) << i;
}

// Speed 0 and speed 4 give identical velocities after one update; index 16 is the first particle
// of the third ring of eight, whose friction is 0.95 once, so 16 becomes 15.2.
TEST_F(ExplosionTest, SpeedArgumentMakesNoDifference) {
  auto slow = TExplosion::Create(400, 300, 8, 0, 0.05f, 0.95f, area);
  auto fast = TExplosion::Create(400, 300, 8, 4, 0.05f, 0.95f, area);
  slow->Update();
  fast->Update();
  for (int i = 0; i < 24; ++i) EXPECT_EQ(At(slow, i)->velocity, At(fast, i)->velocity) << i;
  EXPECT_EQ(At(fast, 16)->velocity, 16.0f * 0.95f);
}

// Two explosions of the same kind share each ring's picture handle; the collect burst uses one
// picture on all three rings but keeps the same per-ring frictions as TExplosion.
TEST_F(ExplosionTest, RingPicturesAreDecodedOnceAndKeptByName) {
  auto a = TExplosion::Create(400, 300, 4, 1, 0.05f, 0.95f, area);
  auto b = TExplosion::Create(100, 100, 4, 1, 0.05f, 0.95f, area);
  auto c = TExplosionCollect::Create(400, 300, 4, 2, 0.05f, 0.95f, area);
  auto d = TExplosionCollect::Create(200, 200, 4, 2, 0.05f, 0.95f, area);
  for (int i : {0, 4, 8}) EXPECT_EQ(At(a, i)->sprite, At(b, i)->sprite) << i;
  // The collect burst: all three rings of the one particle picture.
  ASSERT_EQ(c->particles.size(), 12u);
  EXPECT_EQ(c->isActive(), 1);
  for (int i : {0, 4, 8}) {
    EXPECT_EQ(At(c, i)->sprite, At(d, 0)->sprite) << i;
    EXPECT_EQ(At(c, i)->friction, At(a, i)->friction) << i;
  }
  if (GLORBOIDZ_ALL_RESOURCES) {
    EXPECT_NE(At(c, 0)->sprite, nullptr);
    EXPECT_NE(At(c, 0)->sprite, At(a, 0)->sprite);
  }
}

TEST_F(ExplosionTest, ParticleLifetimeFollowsItsFade) {
  struct Case {
    float fade;
    int off_at;
  } cases[] = {{0.05f, 15}, {0.02f, 37}, {0.1f, 8}};
  for (const Case& c : cases) {
    // Friction 0: it stays where it is and dies of fading alone.
    auto p = TExplosionParticle::Create(nullptr, 400, 300, 16, 0, area, c.fade, 0);
    int update = 0;
    while (p->isActive() != 0 && update < 100) {
      p->Update();
      ++update;
    }
    EXPECT_EQ(update, c.off_at) << "fade " << c.fade;
    EXPECT_EQ(p->ticks, 0);
  }

  // Slows by its friction before it moves; dead particles do not move.
  auto p = TExplosionParticle::Create(nullptr, 400, 300, 16, 90, area, 0.05f, 0.5f);
  // Friction 0.5 halves 16 to 8 before the move, so direction 90 carries it from y 300 to 308, and
  // alpha falls by the fade from 1 to 0.95.
  p->Update();
  EXPECT_EQ(p->velocity, 8.0f);
  EXPECT_FLOAT_EQ(p->y, 308.0f);
  EXPECT_FLOAT_EQ(p->alpha, 0.95f);
  // Marked dead by hand; the next Update must leave y at 308.
  p->active = 0;
  p->Update();
  EXPECT_FLOAT_EQ(p->y, 308.0f);

  // A particle starting at x 0 is inactive after its first update.
  auto edge = TExplosionParticle::Create(nullptr, 0, 300, 16, 0, area, 0.05f, 0.95f);
  edge->Update();
  EXPECT_EQ(edge->isActive(), 0);
}

// 16 per ring times three takes 48 from the pool; with fade 0.1 the particles die in 8 updates,
// the burst is found dead on the ninth frame and dropped on the tenth, and all 48 return.
TEST_F(ExplosionTest, BurstEndsWithEveryParticleBackInThePool) {
  auto manager = TParticleManager::Create();
  manager->Add(TExplosion::Create(400, 300, 16, 1, 0.1f, 0.97f, area), 0);
  EXPECT_EQ(FreeCount(), 2000 - 48);
  int frames = 0;
  while (manager->isActive() != 0 && frames < 100) {
    manager->Update();
    manager->Render();
    ++frames;
  }
  // 8 updates to die, one to be found dead, one to be dropped.
  EXPECT_EQ(frames, 10);
  EXPECT_EQ(FreeCount(), 2000);
}

TEST_F(ExplosionTest, EmptyBurstIsInactiveAtOnceAndTakesNothing) {
  // A count of 0 or below creates no particles, reports inactive at once, lets the manager go
  // inactive after one update and leaves the pool at 2000.
  for (int n : {0, -3}) {
    auto manager = TParticleManager::Create();
    auto e = TExplosion::Create(400, 300, n, 1, 0.05f, 0.95f, area);
    auto c = TExplosionCollect::Create(400, 300, n, 1, 0.05f, 0.95f, area);
    EXPECT_EQ(e->isActive(), 0) << n;
    EXPECT_EQ(c->isActive(), 0) << n;
    EXPECT_TRUE(e->particles.empty());
    manager->Add(e, 0);
    manager->Update();
    EXPECT_EQ(manager->isActive(), 0) << n;
  }
  EXPECT_EQ(FreeCount(), 2000);
}

}  // namespace
