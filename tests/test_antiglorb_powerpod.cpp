// Anti-glorbs and power pods: straight flight, leaving at the edges, the
// anti-glorb's spin, the pools and the pods' "Collect!" caption counter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/TAntiGlorb.h"
#include "game/TGameFont.h"
#include "game/TPowerPod.h"
#include "platform/collections.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"
#include "support/test_screen.h"

namespace hl = platform::headless;

namespace {

// Each test starts on a fresh 800x600 screen with two blank pictures at the anti-glorb and pod
// sizes. Both pool heads are emptied and the hint counter is zeroed, so results do not depend on
// which tests ran before.
class AntiGlorbPodTest : public ::testing::Test {
 protected:
  void SetUp() override {
    area = OpenTestScreen();
    antiglorb_image = platform::LoadImage(platform::CreatePixmap(68, 68));
    pod_image = platform::LoadImage(platform::CreatePixmap(72, 77));
    // Emptying FreeList drops objects pooled by an earlier test; otherwise Create could hand one
    // of them back.
    TAntiGlorb::FreeList = nullptr;
    TPowerPod::FreeList = nullptr;
    TPowerPod::CollectHints = 0;
  }

  std::shared_ptr<TPlayArea> area;
  platform::TImage antiglorb_image;
  platform::TImage pod_image;
};

// Keeps the drawing order, so a caption's shadow comes before its text.
std::vector<const hl::DrawCall*> Texts() {
  std::vector<const hl::DrawCall*> texts;
  for (const auto& d : hl::Draws()) {
    if (d.kind == hl::DrawCall::TEXT) texts.push_back(&d);
  }
  return texts;
}

TEST_F(AntiGlorbPodTest, CreateTakesSpeedBeforeDirectionAndSetsTheRadius) {
  auto a = TAntiGlorb::Create(antiglorb_image, 10, 20, 3, 45, area);
  auto p = TPowerPod::Create(pod_image, 30, 40, 1.5f, 90, area);
  // Both kinds are read through the TSprite base, so one set of checks covers each.
  const struct {
    TSprite* s;
    float x, y, v, d, radius;
    platform::TImage image;
  } cases[] = {{a.get(), 10, 20, 3, 45, 13, antiglorb_image},
               {p.get(), 30, 40, 1.5f, 90, 30, pod_image}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.s->x, c.x);
    EXPECT_EQ(c.s->y, c.y);
    EXPECT_EQ(c.s->velocity, c.v);
    EXPECT_EQ(c.s->direction, c.d);
    EXPECT_EQ(c.s->collision_radius, c.radius);
    EXPECT_EQ(c.s->CollisionRadius(), c.radius);
    EXPECT_EQ(c.s->sprite, c.image);
    EXPECT_EQ(c.s->active, 1);
    EXPECT_EQ(c.s->alpha, 1.0f);
    EXPECT_EQ(c.s->scale, 1.0f);
    EXPECT_EQ(c.s->rotation, 0.0f);
    EXPECT_EQ(c.s->blend, platform::ALPHABLEND);
    EXPECT_EQ(c.s->color->red + c.s->color->green + c.s->color->blue, 3 * 255);
  }
}

// Created on or beyond an edge: inactive on the first update, which still
// moves it once; an inactive one does not move at all.
TEST_F(AntiGlorbPodTest, BothLeaveWhenTheCentreReachesAnEdgeAfterOneMoreStep) {
  // Each case moves at speed 2 along direction 0, so x_after is x + 2 and y stays put. The edge
  // check does not stop that one step, and ticks keep counting while the sprite is inactive.
  const struct {
    const char* name;
    float x, y, d;
    float x_after, y_after;
  } cases[] = {
      {"left", 0, 300, 0, 2, 300},
      {"right", 800, 300, 0, 802, 300},
      {"top", 400, 0, 0, 402, 0},
      {"bottom", 400, 600, 0, 402, 600},
      {"beyond", -5, 300, 0, -3, 300},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::shared_ptr<TSprite>> sprites = {
        TAntiGlorb::Create(antiglorb_image, c.x, c.y, 2, c.d, area),
        TPowerPod::Create(pod_image, c.x, c.y, 2, c.d, area)};
    for (auto& s : sprites) {
      s->Update();
      EXPECT_EQ(s->active, 0);
      EXPECT_EQ(s->x, c.x_after);
      EXPECT_EQ(s->y, c.y_after);
      EXPECT_EQ(s->ticks, 1);
      s->Update();
      EXPECT_EQ(s->x, c.x_after);
      EXPECT_EQ(s->ticks, 2);
    }
  }
}

TEST_F(AntiGlorbPodTest, PodFromTheCentreLeavesOnIts268thUpdate) {
  auto p = TPowerPod::Create(pod_image, 400, 300, 1.5f, 0, area);
  // The edge check looks at the position before the move. After 266 steps x is 400 + 1.5 * 266 =
  // 799, still inside. The 267th step moves it to 800.5 and it stays active. The 268th step sees
  // 800.5, moves to 802 and goes inactive.
  for (int i = 0; i < 267; ++i) p->Update();
  EXPECT_EQ(p->x, 800.5f);
  EXPECT_EQ(p->active, 1);
  p->Update();
  EXPECT_EQ(p->active, 0);
  EXPECT_EQ(p->x, 802.0f);
  EXPECT_EQ(p->rotation, 0.0f);  // pods do not spin
}

TEST_F(AntiGlorbPodTest, AntiGlorbSpinsBy6AndWrapsTo0InsteadOf366) {
  auto a = TAntiGlorb::Create(antiglorb_image, 400, 300, 0, 0, area);
  // Sixty steps of 6 land exactly on 360, because small integer multiples stay exact in float. The
  // 61st step gives 0, not 366.
  for (int i = 1; i <= 60; ++i) {
    a->Update();
    ASSERT_EQ(a->rotation, 6.0f * static_cast<float>(i));
  }
  EXPECT_EQ(a->rotation, 360.0f);
  a->Update();
  EXPECT_EQ(a->rotation, 0.0f);
  a->Update();
  EXPECT_EQ(a->rotation, 6.0f);
}

TEST_F(AntiGlorbPodTest, PoolsHandOutWhatTheyMadeThenAllocateAndFreeUnlinks) {
  TAntiGlorb::InitialisePool(200);
  TPowerPod::InitialisePool(200);
  std::vector<TAntiGlorb*> pooled_a;
  // Records the free-list order by following _Next, so the loop below can check that Create hands
  // the objects out from the front.
  for (auto a = TAntiGlorb::FreeList; a != nullptr; a = a->_Next) pooled_a.push_back(a.get());
  std::vector<TPowerPod*> pooled_p;
  for (auto p = TPowerPod::FreeList; p != nullptr; p = p->_Next) pooled_p.push_back(p.get());
  ASSERT_EQ(pooled_a.size(), 200u);
  ASSERT_EQ(pooled_p.size(), 200u);

  std::vector<std::shared_ptr<TAntiGlorb>> as;
  std::vector<std::shared_ptr<TPowerPod>> ps;
  for (size_t i = 0; i < 200; ++i) {
    as.push_back(TAntiGlorb::Create(antiglorb_image, 1, 1, 1, 0, area));
    ps.push_back(TPowerPod::Create(pod_image, 1, 1, 1, 0, area));
    ASSERT_EQ(as.back().get(), pooled_a[i]);
    ASSERT_EQ(ps.back().get(), pooled_p[i]);
  }
  EXPECT_EQ(TAntiGlorb::FreeList, nullptr);
  EXPECT_EQ(TPowerPod::FreeList, nullptr);
  // With the pool empty, Create still returns a fresh object and leaves FreeList null.
  auto extra = TAntiGlorb::Create(antiglorb_image, 1, 1, 1, 0, area);
  EXPECT_NE(extra, nullptr);
  EXPECT_EQ(TAntiGlorb::FreeList, nullptr);

  platform::TList<TAntiGlorb> antiglorbs;
  platform::TList<TPowerPod> pods;
  // Free uses the stored link to unlink the object from its list. It then becomes the FreeList
  // head, and the next Create reuses that same object.
  extra->link = antiglorbs.AddLast(extra);
  ps[0]->link = pods.AddLast(ps[0]);
  extra->Free();
  ps[0]->Free();
  EXPECT_TRUE(antiglorbs.IsEmpty());
  EXPECT_TRUE(pods.IsEmpty());
  EXPECT_EQ(TAntiGlorb::FreeList, extra);
  EXPECT_EQ(TPowerPod::FreeList, ps[0]);
  EXPECT_EQ(TAntiGlorb::Create(antiglorb_image, 1, 1, 1, 0, area), extra);
}

// Five pods per game carry the caption, centred on the top edge of the pod
// picture, also on the frame a pod stops being active.
TEST_F(AntiGlorbPodTest, CaptionShowsUntilTheFifthPodIsCollected) {
  // The caption needs the game font. InitialisePool also sets CollectHints back to 5, whatever the
  // pool size.
  TGameFont::Initialise(GLORBOIDZ_FONT_FILE, 128);
  TPowerPod::InitialisePool(4);
  EXPECT_EQ(TPowerPod::CollectHints, 5);
  auto p = TPowerPod::Create(pod_image, 100.7f, 200.9f, 0, 0, area);

  for (int collected = 0; collected <= 6; ++collected) {
    SCOPED_TRACE(collected);
    // Each round begins with a Flip, so Texts sees only this round's Render.
    platform::Flip();
    p->Render();
    const auto texts = Texts();
    if (collected < 5) {
      ASSERT_EQ(texts.size(), 2u);  // shadow, then the text
      EXPECT_EQ(texts[1]->text, "Collect!");
      EXPECT_EQ(texts[1]->x, 100.0f);
      // x is truncated the same way: 100.7 becomes 100.
      EXPECT_EQ(texts[1]->y, 162.0f);  // 200.9 - 38, truncated
      EXPECT_EQ(texts[1]->scale_x, 0.2f);
      EXPECT_EQ(texts[1]->rotation, 0.0f);
      EXPECT_GT(texts[1]->handle_x, 0.0f);  // centred on that point
      EXPECT_GT(texts[1]->handle_y, 0.0f);
      EXPECT_EQ(texts[1]->red, 255);
    } else {
      EXPECT_TRUE(texts.empty());
    }
    // Rounds 5 and 6 run with the counter at 0, which shows that Collect does not go below 0.
    TPowerPod::Collect();
  }
  EXPECT_EQ(TPowerPod::CollectHints, 0);  // Collect at 0 leaves it at 0

  // A new pool restores the hints. An inactive pod still shows its caption but not its own
  // picture, so there are two draws in all.
  TPowerPod::InitialisePool(4);
  EXPECT_EQ(TPowerPod::CollectHints, 5);
  platform::Flip();
  p->active = 0;
  p->Render();
  EXPECT_EQ(Texts().size(), 2u);
  EXPECT_EQ(hl::Draws().size(), 2u);  // the pod itself is not drawn
}

TEST_F(AntiGlorbPodTest, AntiGlorbDrawsAsASpriteAndNothingWhenInactive) {
  auto a = TAntiGlorb::Create(antiglorb_image, 50, 60, 0, 0, area);
  a->rotation = 30;
  a->Render();
  ASSERT_EQ(hl::Draws().size(), 1u);
  EXPECT_EQ(hl::Draws()[0].image, antiglorb_image);
  EXPECT_EQ(hl::Draws()[0].x, 50.0f);
  EXPECT_EQ(hl::Draws()[0].rotation, 30.0f);
  a->active = 0;
  // An inactive anti-glorb draws nothing, so the count stays at 1.
  a->Render();
  EXPECT_EQ(hl::Draws().size(), 1u);
}

}  // namespace
