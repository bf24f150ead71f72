// Shots, the waiting shield and the exhaust puffs, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "game/TExhaustParticle.h"
#include "game/TGlorb.h"
#include "game/TPlayerExhaust.h"
#include "game/TPlayerShield.h"
#include "platform/collections.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "util/TColor.h"
#include "support/pool_count.h"
#include "support/test_screen.h"

namespace {

// Every test opens a fresh play area and an 8x8 image. It also empties both free lists, so pool
// counts start from nothing and no object pooled by an earlier test is handed out.
class ShotsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area = OpenTestScreen();
    image = platform::LoadImage(platform::CreatePixmap(8, 8));
    TGlorb::FreeList = nullptr;
    TExhaustParticle::FreeList = nullptr;
  }
  std::shared_ptr<TPlayArea> area;
  platform::TImage image;
};

// Movement follows direction + 270 with screen y pointing down. For direction 0 that is 270: cos
// is 0 and sin is -1, so speed 10 moves (400,300) to (400,290), up the screen.
TEST_F(ShotsTest, ShotTakesDirectionBeforeSpeedAndFliesAlongDirectionPlus270) {
  struct Case {
    float d;
    float x1, y1;
  } cases[] = {
      {0, 400, 290},    // up the screen
      {90, 410, 300},   // right
      {180, 400, 310},  // down
      {270, 390, 300},  // left
  };
  for (const Case& c : cases) {
    auto shot = TGlorb::Create(image, 400, 300, c.d, 10, area);
    EXPECT_EQ(shot->direction, c.d);
    EXPECT_EQ(shot->velocity, 10.0f);
    // The radius is 12 whatever the image size.
    EXPECT_EQ(shot->collision_radius, 12.0f);
    EXPECT_EQ(shot->CollisionRadius(), 12.0f);
    EXPECT_EQ(shot->alpha, 1.0f);
    EXPECT_EQ(shot->blend, platform::ALPHABLEND);
    shot->Update();
    EXPECT_FLOAT_EQ(shot->x, c.x1) << "direction " << c.d;
    EXPECT_FLOAT_EQ(shot->y, c.y1) << "direction " << c.d;
    EXPECT_EQ(shot->ticks, 1);
    EXPECT_EQ(shot->isActive(), 1);
  }
}

TEST_F(ShotsTest, ShotPastAnEdgeIsSwitchedOffAtItsNextUpdateWhichStillMovesIt) {
  // 795 + 10 gives 805, past the 800-wide area, yet the shot stays active. The edge check runs
  // before each move, so the next update both moves it to 815 and switches it off.
  auto shot = TGlorb::Create(image, 795, 300, 90, 10, area);
  shot->Update();
  EXPECT_EQ(shot->isActive(), 1);
  EXPECT_FLOAT_EQ(shot->x, 805);
  shot->Update();
  EXPECT_EQ(shot->isActive(), 0);
  EXPECT_FLOAT_EQ(shot->x, 815);

  // Standing exactly on an edge counts as outside.
  for (auto [x, y] :
       {std::pair{0.0f, 300.0f}, {800.0f, 300.0f}, {400.0f, 0.0f}, {400.0f, 600.0f}}) {
    // With speed 0 the shot stays on the edge, so the check must treat coordinates equal to 0, 800
    // or 600 as outside.
    auto edge = TGlorb::Create(image, x, y, 0, 0, area);
    edge->Update();
    EXPECT_EQ(edge->isActive(), 0) << x << "," << y;
  }
}

// The spin adds 3 per update. 360 is kept, and the next step gives 0 rather than 363, so the
// sequence from 354 ends in 0 and then 3.
TEST_F(ShotsTest, ShotSpinRestartsAtZeroInsteadOfWrapping) {
  auto shot = TGlorb::Create(image, 400, 300, 0, 0, area);
  shot->rotation = 354;
  std::vector<float> seen;
  for (int i = 0; i < 4; ++i) {
    shot->Update();
    seen.push_back(shot->rotation);
  }
  EXPECT_EQ(seen, (std::vector<float>{357, 360, 0, 3}));
}

// A pool of 20. Create hands out the current head, and Free both removes the shot from the list
// that holds it through its link and puts it back at the head.
TEST_F(ShotsTest, ShotPoolHandsOutLastFilledFirstAndFreeUnlinksFromTheHoldingList) {
  TGlorb::InitialisePool(20);
  EXPECT_EQ(FreeCount<TGlorb>(), 20);
  const TGlorb* head = TGlorb::FreeList.get();
  platform::TList<TGlorb> flying;
  auto shot = TGlorb::Create(image, 400, 300, 0, 5, area);
  EXPECT_EQ(shot.get(), head);
  EXPECT_EQ(FreeCount<TGlorb>(), 19);
  shot->link = flying.AddLast(shot);
  shot->Free();
  EXPECT_TRUE(flying.IsEmpty());
  EXPECT_EQ(TGlorb::FreeList, shot);
  EXPECT_EQ(FreeCount<TGlorb>(), 20);
}

// A reused shot keeps its own colour object, set back to white. When another owner still holds
// that colour, the new shot gets a different one and the held colour keeps its values.
TEST_F(ShotsTest, ShotTakenAgainIsWhiteAgainWithoutTouchingAColourSomeoneHolds) {
  TGlorb::InitialisePool(1);
  auto shot = TGlorb::Create(image, 400, 300, 0, 5, area);
  shot->color->setRGB(10, 20, 30);
  const TColor* own = shot->color.get();
  shot->Free();
  auto again = TGlorb::Create(image, 400, 300, 0, 5, area);
  ASSERT_EQ(again, shot);
  EXPECT_EQ(again->color.get(), own);
  EXPECT_EQ(again->color->Equals(TColor::Create(255, 255, 255)), 1);

  std::shared_ptr<TColor> held = again->color;
  held->setRGB(1, 2, 3);
  again->Free();
  auto third = TGlorb::Create(image, 400, 300, 0, 5, area);
  EXPECT_NE(third->color, held);
  EXPECT_EQ(held->getRed(), 1);
  EXPECT_EQ(third->color->getRed(), 255);
}

// Alpha moves by 0.05 a frame and the sign flips at the ends. From 1.0 it reaches 1.05 and turns,
// falls 21 steps to about 0 by frame 22, then climbs back to 1.05 at frame 43. Rotation adds one
// per frame.
TEST_F(ShotsTest, ShieldPulsesBetweenAboutZeroAndAboutOneAndTurns) {
  auto shield = TPlayerShield::Create(400, 300, area, image);
  EXPECT_EQ(shield->dAlpha, 0.05f);
  EXPECT_EQ(shield->alpha, 1.0f);
  EXPECT_EQ(shield->isActive(), 1);

  // From 1.0 rising: 1.05, then falling.
  shield->Update();
  EXPECT_FLOAT_EQ(shield->alpha, 1.05f);
  EXPECT_LT(shield->dAlpha, 0);
  shield->Update();
  EXPECT_FLOAT_EQ(shield->alpha, 1.0f);

  // Falling to about 0, then rising again; one full pulse takes 42 frames.
  float lowest = 1;
  // Starts at 2 to count the two updates above.
  int frames = 2;
  while (shield->dAlpha < 0) {
    shield->Update();
    ++frames;
    lowest = std::min(lowest, shield->alpha);
  }
  EXPECT_NEAR(lowest, 0.0f, 1e-5);
  EXPECT_EQ(frames, 22);
  while (shield->dAlpha > 0) {
    shield->Update();
    ++frames;
  }
  EXPECT_EQ(frames, 43);  // the frame that reached 1.05 again
  EXPECT_EQ(shield->ticks, 43);
  EXPECT_EQ(shield->rotation, 43.0f);

  // Hidden: no pulse, no turn; shown again it carries on.
  shield->active = 0;
  const float alpha = shield->alpha;
  shield->Update();
  EXPECT_EQ(shield->alpha, alpha);
  EXPECT_EQ(shield->ticks, 43);
  shield->active = 1;
  shield->rotation = 360;
  shield->Update();
  // A rotation of 360 becomes 1 after one turn step.
  EXPECT_EQ(shield->rotation, 1.0f);
}

// The lifetime is 15 updates times the scale, with the half-scale 7.5 rounded up to 8. A puff
// moves 1 pixel a frame, downwards at direction 90, and never counts ticks.
TEST_F(ShotsTest, PuffLifetimeDependsOnItsScale) {
  struct Case {
    float scale;
    int off_at;
  } cases[] = {{1.0f, 15}, {0.5f, 8}, {2.0f, 30}};
  for (const Case& c : cases) {
    auto puff = TExhaustParticle::Create(image, 400, 300, 90, c.scale, area);
    EXPECT_EQ(puff->velocity, 1.0f);
    EXPECT_EQ(puff->scale, c.scale);
    int update = 0;
    while (puff->isActive() != 0 && update < 100) {
      puff->Update();
      ++update;
    }
    EXPECT_EQ(update, c.off_at) << "scale " << c.scale;
    EXPECT_FLOAT_EQ(puff->y, 300.0f + static_cast<float>(update)) << "scale " << c.scale;
    EXPECT_EQ(puff->ticks, 0);
  }

  auto half = TExhaustParticle::Create(image, 400, 300, 0, 0.5f, area);
  half->Update();
  EXPECT_FLOAT_EQ(half->alpha, 0.9f);
  // Unlike a shot, a puff at direction 0 moves right: x goes from 400 to 401.
  EXPECT_FLOAT_EQ(half->x, 401.0f);

  // A puff placed on the left edge switches off on its first update.
  auto edge = TExhaustParticle::Create(image, 0, 300, 0, 1, area);
  edge->Update();
  EXPECT_EQ(edge->isActive(), 0);
}

// The emitter fills a pool of 50 and each NewParticle takes one. After 9 updates the dead
// half-scale puff is back at the head of the pool. Clear then empties the list without returning
// its puff, so the count stays at 49, and an empty emitter stays active.
TEST_F(ShotsTest, EmitterFreesDeadPuffsButClearDropsThemAndItStaysActiveWhenEmpty) {
  auto exhaust = TPlayerExhaust::Create(area, image);
  EXPECT_EQ(FreeCount<TExhaustParticle>(), 50);
  EXPECT_EQ(exhaust->isActive(), 1);

  exhaust->NewParticle(400, 300, 0, 0.5f);
  exhaust->NewParticle(200, 100, 90, 1.0f);
  EXPECT_EQ(FreeCount<TExhaustParticle>(), 48);
  ASSERT_EQ(exhaust->particles->Count(), 2u);
  auto first = exhaust->particles->First();
  EXPECT_EQ(first->x, 400.0f);
  EXPECT_EQ(first->scale, 0.5f);
  EXPECT_EQ(first->direction, 0.0f);
  EXPECT_EQ(first->sprite, image);

  exhaust->Render();
  EXPECT_EQ(platform::headless::Draws().size(), 2u);

  // The half-scale puff switches off on its 8th update, goes back on the 9th.
  for (int i = 0; i < 9; ++i) exhaust->Update();
  EXPECT_EQ(exhaust->particles->Count(), 1u);
  EXPECT_EQ(FreeCount<TExhaustParticle>(), 49);
  EXPECT_EQ(TExhaustParticle::FreeList, first);

  exhaust->Clear();
  EXPECT_TRUE(exhaust->particles->IsEmpty());
  EXPECT_EQ(FreeCount<TExhaustParticle>(), 49);
  exhaust->Update();
  EXPECT_EQ(exhaust->isActive(), 1);
}

}  // namespace
