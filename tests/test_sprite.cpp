// Entities, sprites and the free-list pools.
#include <gtest/gtest.h>
#include <pthread.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/collections.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"
#include "util/TSprite.h"
#include "util/TSpritePool.h"
#include "support/test_screen.h"

namespace {

platform::TImage MakeImage(int width, int height) {
  return platform::LoadImage(platform::CreatePixmap(width, height));
}

// A pooled sprite with a free-list link of its own type, as the shots,
// anti-glorbs and pods have.
class TOwnLinkSprite : public TSprite {
 public:
  // _Next is this type's own free-list link, and FreeList is the head of the one list all
  // TOwnLinkSprite objects share; SpriteTest::SetUp clears it before each test because, being
  // static, it outlives every test.
  std::shared_ptr<TOwnLinkSprite> _Next;
  inline static std::shared_ptr<TOwnLinkSprite> FreeList;

  // The destructor hands _Next to Unchain rather than letting it drop, so a long chain is not
  // destroyed one successor inside another; LongFreeListsAreDroppedWithoutRecursion holds it to
  // that on a small stack.
  ~TOwnLinkSprite() override { TFreeList<TOwnLinkSprite>::Unchain(_Next); }

  // Take reuses the list's head when there is one and otherwise builds a new object, as
  // PoolHandsOutLastMadeFirstThenGrows shows; either way InitialiseSprite sets its sprite state
  // afresh.
  static std::shared_ptr<TOwnLinkSprite> Create(const platform::TImage& i, float x, float y) {
    auto s = TFreeList<TOwnLinkSprite>::Take();
    s->InitialiseSprite(i, x, y, 0, 0, 0, nullptr, platform::ALPHABLEND, 1.0f, nullptr, 1.0f);
    return s;
  }
  static void InitialisePool(int n) {
    TFreeList<TOwnLinkSprite>::Refill(n, [] { return Create(nullptr, 0, 0); });
  }
  // Give pushes this object onto the head of FreeList and, if it is still in the list its link
  // names, unlinks it from there too.
  void Free() { TFreeList<TOwnLinkSprite>::Give(*this); }
};

// A pooled particle that chains through the inherited TSpritePool link.
class TPooledParticle : public TSpritePool {
 public:
  // This type has no link of its own: the chain runs through the one TSpritePool provides, while
  // the head is still typed as TPooledParticle.
  inline static std::shared_ptr<TPooledParticle> FreeList;

  static std::shared_ptr<TPooledParticle> Create(float x) {
    auto p = TFreeList<TPooledParticle>::Take();
    p->InitialiseSpritePool(nullptr, x, 0, 0, 0, 0, nullptr, platform::ALPHABLEND, 1.0f, nullptr,
                            1.0f);
    return p;
  }
  static void InitialisePool(int n) {
    TFreeList<TPooledParticle>::Refill(n, [] { return Create(0); });
  }
  void Free() override { TFreeList<TPooledParticle>::Give(*this); }
};

// Motion that does not come from speed and direction, like the ship's.
class TDriftingSprite : public TSprite {
 public:
  // Collide reads motion through VelocityX and VelocityY, so overriding them is enough to move the
  // predicted position without speed or direction.
  float vx = 0, vy = 0;
  float VelocityX() const override { return vx; }
  float VelocityY() const override { return vy; }
};

std::shared_ptr<TSprite> Disc(float x, float y, float v, float d, float radius) {
  auto s = std::make_shared<TSprite>();
  s->InitialiseSprite(nullptr, x, y, v, d, 0, nullptr, platform::ALPHABLEND, 1.0f, nullptr, 1.0f);
  s->collision_radius = radius;
  return s;
}

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area = OpenTestScreen();
    // The free lists are static, so objects left by an earlier test would otherwise change which
    // object the pool tests get back.
    TOwnLinkSprite::FreeList = nullptr;
    TPooledParticle::FreeList = nullptr;
  }
  std::shared_ptr<TPlayArea> area;
};

// Only one turn of 360 is added or taken away: -400 becomes -40, still negative, and 750 becomes
// 390; 360 itself and 0 are left as they are.
TEST_F(SpriteTest, CorrectDirectionWrapsOnceEachWay) {
  const struct {
    float in, out;
  } cases[] = {{-30, 330}, {-400, -40}, {750, 390}, {360, 360}, {359.5f, 359.5f}, {0, 0}};
  for (const auto& c : cases) {
    TMoveableEntity2D e;
    e.direction = c.in;
    e.CorrectDirection();
    EXPECT_EQ(e.direction, c.out) << "from " << c.in;
  }
}

// One entity walked through a sequence of speeds and directions (each one
// written straight into the public fields, as game code does): every result
// has the bits a fresh evaluation gives, so a remembered turn never leaks into
// the next direction, and -0 and NaN keep their own results.
TEST_F(SpriteTest, VelocityComponentsMatchAFreshEvaluationAfterEveryChange) {
  // Bits are compared rather than values because NaN never equals itself and -0 equals 0; the
  // expected result is the speed widened to double, times platform::Cos or Sin of the direction,
  // narrowed back to float.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float v, d;
  } steps[] = {{0, 0},     {2.5f, 0},   {2.5f, 90},    {2.45f, 90},   {2.45f, -0.0f},
               {2.45f, 0}, {3, 33.3f},  {3, 33.300003f}, {3, 213.3f}, {-1.5f, 213.3f},
               {1, nan},   {1, 45},     {1, 360},      {1, -720.25f}, {0.98f, 45}};
  TMoveableEntity2D e;
  for (const auto& s : steps) {
    e.velocity = s.v;
    e.direction = s.d;
    // Each step is read twice so a second call on unchanged fields must give the same bits as the
    // first.
    for (int repeat = 0; repeat < 2; ++repeat) {
      const auto fx = static_cast<float>(static_cast<double>(s.v) * platform::Cos(s.d));
      const auto fy = static_cast<float>(static_cast<double>(s.v) * platform::Sin(s.d));
      EXPECT_EQ(std::bit_cast<std::uint32_t>(e.VelocityX()), std::bit_cast<std::uint32_t>(fx))
          << "v " << s.v << " d " << s.d;
      EXPECT_EQ(std::bit_cast<std::uint32_t>(e.VelocityY()), std::bit_cast<std::uint32_t>(fy))
          << "v " << s.v << " d " << s.d;
    }
  }
  // A copy carries its turn with it and still follows its own direction.
  TMoveableEntity2D copy = e;
  // The copy's direction is changed after copying, so its result must come from 180 while the
  // original still gives its own 45.
  copy.direction = 180;
  EXPECT_EQ(copy.VelocityX(), static_cast<float>(0.98 * platform::Cos(180)));
  EXPECT_EQ(e.VelocityX(), static_cast<float>(static_cast<double>(0.98f) * platform::Cos(45)));
}

TEST_F(SpriteTest, InitialiseSpriteTakesItsRadiusFromTheImage) {
  auto image = MakeImage(31, 20);
  auto color = TColor::Create(10, 20, 30);
  auto s = std::make_shared<TSprite>();
  s->InitialiseSprite(image, 5, 6, 1.5f, 45, 10, area, platform::ALPHABLEND, 0.5f, color, 2.0f);
  EXPECT_EQ(s->active, 1);
  EXPECT_EQ(s->sprite, image);
  // The radius is half the image width in whole pixels, 31 / 2 = 15, and CollisionRadius
  // multiplies it by the scale: 15 x 2 = 30.
  EXPECT_EQ(s->collision_radius, 15.0f);  // 31 div 2
  EXPECT_EQ(s->CollisionRadius(), 30.0f);
  EXPECT_EQ(s->color, color);  // shared, not copied
  EXPECT_EQ(s->PlayArea, area);
  EXPECT_EQ(s->x, 5.0f);
  EXPECT_EQ(s->velocity, 1.5f);
  EXPECT_EQ(s->direction, 45.0f);
  EXPECT_EQ(s->rotation, 10.0f);
  EXPECT_EQ(s->alpha, 0.5f);

  // A null image is ignored, leaving both the old picture and its radius in place.
  s->setImage(nullptr);
  EXPECT_EQ(s->sprite, image);
  EXPECT_EQ(s->collision_radius, 15.0f);

  s->setImage(MakeImage(60, 4));
  EXPECT_EQ(s->CollisionRadius(), 60.0f);  // 30 at scale 2
}

// Collide moves both centres one step along their motion and reports a hit only when they are
// strictly closer than the sum of the radii.
TEST_F(SpriteTest, CollideLooksOneStepAheadAndIsStrict) {
  const struct {
    const char* name;
    float ax, av, ad, ar;  // first sprite: x, speed, direction, radius
    float bx, bv, bd, br;
    int expected;
  } cases[] = {
      {"predicted centres 30 apart, radii 10 + 20", 0, 0, 0, 10, 30, 0, 0, 20, 0},
      {"predicted centres 29.9 apart", 0, 0, 0, 10, 29.9f, 0, 0, 20, 1},
      {"100 apart closing at 40 each: 20 ahead", 0, 40, 0, 10, 100, 40, 180, 10, 0},
      {"100 apart closing at 41 each: 18 ahead", 0, 41, 0, 10, 100, 41, 180, 10, 1},
      {"overlapping now, apart one step ahead", 0, 30, 180, 10, 15, 30, 0, 10, 0},
  };
  // Worked: at 40 each, 0 + 40 and 100 - 40 leave 20 apart, equal to 10 + 10, so no hit; at 41
  // each, 41 and 59 are 18 apart, a hit; moving apart, 0 - 30 and 15 + 30 are 75 apart though they
  // overlap now.
  for (const auto& c : cases) {
    auto a = Disc(c.ax, 0, c.av, c.ad, c.ar);
    auto b = Disc(c.bx, 0, c.bv, c.bd, c.br);
    EXPECT_EQ(a->Collide(b), c.expected) << c.name;
    // The answer must not depend on which of the two sprites asks.
    EXPECT_EQ(b->Collide(a), c.expected) << c.name << " (reversed)";
  }
}

TEST_F(SpriteTest, CollideIgnoresActiveFlagsAndUsesOverriddenMotion) {
  auto a = Disc(0, 0, 0, 0, 10);
  auto b = Disc(5, 0, 0, 0, 10);
  b->active = 0;
  EXPECT_EQ(a->Collide(b), 1);

  // 100 apart; only the overridden motion brings them within reach.
  auto drifting = std::make_shared<TDriftingSprite>();
  drifting->InitialiseSprite(nullptr, 0, 0, 0, 0, 0, nullptr, platform::ALPHABLEND, 1, nullptr, 1);
  drifting->collision_radius = 10;
  // Only vx moves it: predicted at 85 against 100, 15 apart, under 10 + 10, while speed and
  // direction stay 0.
  drifting->vx = 85;
  auto far = Disc(100, 0, 0, 0, 10);
  EXPECT_EQ(drifting->Collide(far), 1);
  EXPECT_EQ(far->Collide(drifting), 1);
}

TEST_F(SpriteTest, RenderDrawsAnActiveSpriteAboutItsCentreWithItsState) {
  auto image = MakeImage(16, 8);
  auto s = std::make_shared<TSprite>();
  s->InitialiseSprite(image, 100.5f, 200.25f, 0, 0, 33, area, platform::ALPHABLEND, 0.5f,
                      TColor::Create(10, 20, 30), 1.5f);
  s->Render();
  ASSERT_EQ(platform::headless::Draws().size(), 1u);
  const auto& d = platform::headless::Draws()[0];
  EXPECT_EQ(d.kind, platform::headless::DrawCall::IMAGE);
  EXPECT_EQ(d.image, image);
  EXPECT_EQ(d.x, 100.5f);
  EXPECT_EQ(d.y, 200.25f);
  EXPECT_EQ(d.alpha, 0.5f);
  EXPECT_EQ(d.blend, platform::ALPHABLEND);
  EXPECT_EQ(d.red, 10);
  EXPECT_EQ(d.green, 20);
  EXPECT_EQ(d.blue, 30);
  EXPECT_EQ(d.rotation, 33.0f);
  EXPECT_EQ(d.scale_x, 1.5f);
  EXPECT_EQ(d.scale_y, 1.5f);
  // The handle is the image's centre, 16 / 2 and 8 / 2, so the sprite is drawn about x and y
  // rather than from its corner.
  EXPECT_EQ(d.image_handle_x, 8.0f);
  EXPECT_EQ(d.image_handle_y, 4.0f);
  EXPECT_EQ(s->frames, 1);
}

TEST_F(SpriteTest, InactiveSpriteNeitherDrawsNorCountsNorTouchesTheState) {
  auto s = std::make_shared<TSprite>();
  s->InitialiseSprite(MakeImage(16, 8), 1, 2, 0, 0, 33, area, platform::ALPHABLEND, 0.5f,
                      TColor::Create(10, 20, 30), 1.5f);
  s->active = 0;
  platform::headless::ClearStateCalls();
  s->Render();
  EXPECT_TRUE(platform::headless::Draws().empty());
  EXPECT_TRUE(platform::headless::StateCalls().empty());
  EXPECT_EQ(s->frames, 0);
}

TEST_F(SpriteTest, PoolHandsOutLastMadeFirstThenGrows) {
  TOwnLinkSprite::InitialisePool(3);
  std::vector<TOwnLinkSprite*> made;
  // made records the initial list from head to tail, so made[0] is the head and the first one
  // handed out.
  for (auto p = TOwnLinkSprite::FreeList; p != nullptr; p = p->_Next) made.push_back(p.get());
  ASSERT_EQ(made.size(), 3u);  // indices 2, 1, 0 from the head

  auto first = TOwnLinkSprite::Create(nullptr, 1, 0);
  auto second = TOwnLinkSprite::Create(nullptr, 2, 0);
  auto third = TOwnLinkSprite::Create(nullptr, 3, 0);
  EXPECT_EQ(first.get(), made[0]);
  EXPECT_EQ(second.get(), made[1]);
  EXPECT_EQ(third.get(), made[2]);
  EXPECT_EQ(TOwnLinkSprite::FreeList, nullptr);
  EXPECT_EQ(first->active, 1);
  EXPECT_EQ(third->x, 3.0f);

  auto fourth = TOwnLinkSprite::Create(nullptr, 4, 0);
  EXPECT_NE(fourth.get(), made[0]);
  EXPECT_NE(fourth.get(), made[1]);
  EXPECT_NE(fourth.get(), made[2]);

  // Freed objects come back last-freed first.
  first->Free();
  fourth->Free();
  EXPECT_EQ(TOwnLinkSprite::Create(nullptr, 0, 0), fourth);
  EXPECT_EQ(TOwnLinkSprite::Create(nullptr, 0, 0), first);
}

TEST_F(SpriteTest, InheritedLinkPoolKeepsTheSameOrder) {
  TPooledParticle::InitialisePool(3);
  TSpritePool* head = TPooledParticle::FreeList.get();
  auto a = TPooledParticle::Create(7);
  EXPECT_EQ(a.get(), head);
  EXPECT_EQ(a->x, 7.0f);
  TPooledParticle::Create(0);
  TPooledParticle::Create(0);
  EXPECT_EQ(TPooledParticle::FreeList, nullptr);
  a->Free();
  EXPECT_EQ(TPooledParticle::FreeList, a);
}

TEST_F(SpriteTest, FreeUnlinksFromTheHoldingListEvenWhenItHoldsTheLastReference) {
  platform::TList<TOwnLinkSprite> list;
  for (int i = 0; i < 3; ++i) {
    auto s = TOwnLinkSprite::Create(nullptr, static_cast<float>(i), 0);
    s->link = list.AddLast(s);
  }
  // The list is the only owner; the walk frees the middle one.
  for (const auto& entry : list) {
    // Free runs while the walk sits on this entry and the list holds its only reference;
    // afterwards the object must be on the free list and out of the list, with its neighbours left
    // in order.
    if (entry->x == 1.0f) entry->Free();
  }
  ASSERT_EQ(list.Count(), 2u);
  EXPECT_EQ(list.First()->x, 0.0f);
  EXPECT_EQ(list.Last()->x, 2.0f);
  ASSERT_NE(TOwnLinkSprite::FreeList, nullptr);
  EXPECT_EQ(TOwnLinkSprite::FreeList->x, 1.0f);
}

TEST_F(SpriteTest, FreeWithAStaleLinkOnlyPushesOntoTheFreeList) {
  platform::TList<TOwnLinkSprite> list;
  auto a = TOwnLinkSprite::Create(nullptr, 0, 0);
  auto b = TOwnLinkSprite::Create(nullptr, 1, 0);
  a->link = list.AddLast(a);
  b->link = list.AddLast(b);
  a->Free();
  // Taken again, its link still names the list it left; freeing it a second
  // time must leave the list alone.
  auto again = TOwnLinkSprite::Create(nullptr, 0, 0);
  ASSERT_EQ(again, a);
  again->Free();
  ASSERT_EQ(list.Count(), 1u);
  EXPECT_EQ(list.First(), b);

  // A list emptied wholesale leaves links that are stale too.
  list.Clear();
  b->Free();
  EXPECT_EQ(TOwnLinkSprite::FreeList, b);
  EXPECT_EQ(b->_Next, a);

  // In no list at all: only pushed.
  auto loose = std::make_shared<TOwnLinkSprite>();
  loose->Free();
  EXPECT_EQ(TOwnLinkSprite::FreeList, loose);
}

// Runs work to completion on a thread whose stack is 512 KiB, so deep recursion inside it
// overflows the stack instead of passing.
void RunOnSmallStack(const std::function<void()>& work) {
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, 512 * 1024);
  pthread_t thread;
  // pthread_create needs a plain function pointer, which a captureless lambda converts to; work
  // arrives through the void pointer and is called there.
  auto trampoline = [](void* arg) -> void* {
    (*static_cast<const std::function<void()>*>(arg))();
    return nullptr;
  };
  ASSERT_EQ(pthread_create(&thread, &attr, trampoline, const_cast<std::function<void()>*>(&work)),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
}

TEST_F(SpriteTest, LongFreeListsAreDroppedWithoutRecursion) {
  constexpr int kLong = 200000;
  RunOnSmallStack([] {
    TOwnLinkSprite::InitialisePool(kLong);
    TOwnLinkSprite::InitialisePool(kLong);  // drops the first list
    // Clearing the head drops the whole second list of this type, and the particle list below is
    // dropped the same way through the inherited link.
    TOwnLinkSprite::FreeList = nullptr;
    TPooledParticle::InitialisePool(kLong);
    TPooledParticle::FreeList = nullptr;

    // A live object taken from the head still holds the rest of the chain.
    TPooledParticle::InitialisePool(kLong);
    auto taken = TPooledParticle::Create(0);
    // Here the head is cleared while taken is alive, so the chain is dropped only when taken is
    // reset.
    TPooledParticle::FreeList = nullptr;
    taken.reset();
  });
  EXPECT_EQ(TOwnLinkSprite::FreeList, nullptr);
}

}  // namespace
