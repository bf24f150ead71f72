// Star fields on the headless backend: layers and depths, twinkle, motion by
// depth, the wraps at every edge and corner, the mouse push and its friction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "game/TMouseControlledStarField.h"
#include "game/TStar.h"
#include "game/TStarField.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/system.h"
#include "support/test_screen.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"

namespace hl = platform::headless;

namespace {

class StarFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pa = OpenTestScreen();
    // Odd sizes, different each way, so whole-pixel half margins show: 5 and 3.
    image = platform::LoadImage(platform::CreatePixmap(11, 7));
    ASSERT_NE(image, nullptr);
    platform::SeedRnd(77);
  }

  std::shared_ptr<TStar> Star(float x, float y, float depth) {
    return TStar::Create(image, x, y, depth, pa);
  }

  std::shared_ptr<TPlayArea> pa;
  platform::TImage image;
};

TEST_F(StarFieldTest, LayersRunEvenlyFromTheLowestDepthToOne) {
  const auto other = platform::LoadImage(platform::CreatePixmap(3, 3));
  const auto field = TStarField::Create({image, other}, 3, 50, 0.6f, pa);
  ASSERT_EQ(field->stars.size(), 3u);
  const float depths[] = {0.6f, 0.8f, 1.0f};
  int used[2] = {0, 0};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(field->stars[i].size(), 50u);
    for (const auto& s : field->stars[i]) {
      EXPECT_EQ(s->scale, depths[i]);
      EXPECT_EQ(s->active, 1);
      EXPECT_EQ(s->blend, platform::ALPHABLEND);
      EXPECT_EQ(s->alpha, 1.0f);
      EXPECT_EQ(s->velocity, 1.0f);
      EXPECT_EQ(s->direction, 0.0f);
      EXPECT_GE(s->x, 0.0f);
      EXPECT_LT(s->x, 800.0f);
      EXPECT_GE(s->y, 0.0f);
      EXPECT_LT(s->y, 600.0f);
      EXPECT_EQ(s->color->red, s->color->green);
      EXPECT_EQ(s->color->red, s->color->blue);
      ++used[s->sprite == image ? 0 : 1];
    }
  }
  EXPECT_GT(used[0], 0);
  EXPECT_GT(used[1], 0);
  // Two layers: the nearest is at 1.0 exactly.
  const auto two = TStarField::Create({image}, 2, 1, 0.6f, pa);
  EXPECT_EQ(two->stars[1][0]->scale, 1.0f);
  // No stars asked for (or fewer than none): empty layers.
  for (const int n : {0, -1}) {
    const auto empty = TStarField::Create({image}, 2, n, 0.6f, pa);
    ASSERT_EQ(empty->stars.size(), 2u);
    EXPECT_TRUE(empty->stars[0].empty());
    EXPECT_TRUE(empty->stars[1].empty());
  }
}

TEST_F(StarFieldTest, FewerThanTwoLayersOrNoImageIsRefused) {
  EXPECT_DEATH(TStarField::Create({image}, 1, 50, 0.6f, pa), "two layers");
  EXPECT_DEATH(TStarField::Create({image}, 0, 50, 0.6f, pa), "two layers");
  EXPECT_DEATH(TStarField::Create({}, 3, 50, 0.6f, pa), "one image");
  EXPECT_DEATH(TMouseControlledStarField::Create({}, 3, 50, 0.6f, pa, 4.0f, 0.97f), "one image");
}

TEST_F(StarFieldTest, StillStarsOnlyTwinkle) {
  const auto field = TStarField::Create({image}, 3, 20, 0.6f, pa);
  std::vector<float> xs, ys, alphas;
  for (const auto& layer : field->stars) {
    for (const auto& s : layer) {
      xs.push_back(s->x);
      ys.push_back(s->y);
      alphas.push_back(s->alpha);
    }
  }
  for (int frame = 0; frame < 5; ++frame) {
    field->Update(0.0f, 0.0f);
    size_t k = 0;
    for (const auto& layer : field->stars) {
      for (const auto& s : layer) {
        EXPECT_EQ(s->x, xs[k]);
        EXPECT_EQ(s->y, ys[k]);
        EXPECT_NE(s->alpha, alphas[k]);
        EXPECT_GE(s->alpha, 0.75f * s->scale);
        EXPECT_LE(s->alpha, s->scale);
        alphas[k] = s->alpha;
        ++k;
      }
    }
  }
}

TEST_F(StarFieldTest, FarStarCoversItsDepthOfTheVelocityAndReentersOnTheRight) {
  const float v = 4.0f * 0.97f;  // what the mouse push hands on at most
  const auto s = Star(20.0f, 300.0f, 0.6f);
  const float step = v * 0.6f;
  EXPECT_FLOAT_EQ(step, 2.328f);
  float x = 20.0f;
  // Wraps once x - v - r <= -5 with r = 5 * 0.6 = 3: x <= 1.88.
  int frames = 0;
  while (x - v - 3.0f > -5.0f) {
    s->SetMotion(-v, 0.0f);
    s->Update();
    x = x - step;
    ASSERT_EQ(s->x, x);
    ASSERT_EQ(s->y, 300.0f);
    ++frames;
  }
  EXPECT_EQ(frames, 8);
  // The wrap: y and grey from the generator, in that order, then the twinkle.
  platform::SeedRnd(5);
  const float y = static_cast<float>(platform::Rnd(0, 600));
  const int grey = platform::Rand(0, 255);
  const float alpha = static_cast<float>(platform::Rnd(0.75, 1.0) * 0.6f);
  platform::SeedRnd(5);
  s->SetMotion(-v, 0.0f);
  s->Update();
  EXPECT_EQ(s->x, 805.0f - step);
  EXPECT_EQ(s->y, y);
  EXPECT_EQ(s->color->red, grey);
  EXPECT_EQ(s->color->blue, grey);
  EXPECT_EQ(s->alpha, alpha);
  EXPECT_EQ(s->ticks, frames + 1);
}

TEST_F(StarFieldTest, WrapLooksAheadByTheUnscaledVelocity) {
  // Depth 0.5: r = 5 x 0.5 = 2.5 (the whole-pixel half width, scaled); margins 5
  // and 3; the area is 800 x 600.
  struct Case {
    const char* what;
    float x, y, vx, vy;
    bool wraps;
    float wrapped_x, wrapped_y;  // the fixed coordinate after the wrap (NaN: random)
  };
  const float R = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"left, on the line", 1.5f, 300, -4, 0, true, 805, R},
      {"left, just inside", 1.75f, 300, -4, 0, false, 0, 0},
      {"left, beyond but still", -50, 300, 0, 0, false, 0, 0},
      {"left, beyond moving right", -50, 300, 1, 0, false, 0, 0},
      {"right, on the line", 798.5f, 300, 4, 0, true, -5, R},
      {"right, just inside", 798.25f, 300, 4, 0, false, 0, 0},
      {"top, on the line", 400, 3.5f, 0, -4, true, R, 603},
      {"top, just inside", 400, 3.75f, 0, -4, false, 0, 0},
      {"bottom, on the line", 400, 596.5f, 0, 4, true, R, -3},
      {"bottom, just inside", 400, 596.25f, 0, 4, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto s = Star(c.x, c.y, 0.5f);
    const int grey = s->color->red;
    s->SetMotion(c.vx, c.vy);
    s->Update();
    const float mx = c.vx * 0.5f, my = c.vy * 0.5f;
    if (!c.wraps) {
      EXPECT_EQ(s->x, c.x + mx);
      EXPECT_EQ(s->y, c.y + my);
      EXPECT_EQ(s->color->red, grey);  // no draw for a colour either
      continue;
    }
    if (!std::isnan(c.wrapped_x)) {
      EXPECT_EQ(s->x, c.wrapped_x + mx);
      EXPECT_GE(s->y, 0.0f);
      EXPECT_LT(s->y, 600.0f);
    } else {
      EXPECT_EQ(s->y, c.wrapped_y + my);
      EXPECT_GE(s->x, 0.0f);
      EXPECT_LT(s->x, 800.0f);
    }
  }
}

TEST_F(StarFieldTest, CornerWrapsBothWaysWithOneNewGrey) {
  const auto s = Star(1.0f, 1.0f, 1.0f);
  // Upwards far enough that any new height wraps at the top too.
  platform::SeedRnd(9);
  platform::Rnd(0, 600);  // the horizontal wrap's height, tested and then replaced
  const float x = static_cast<float>(platform::Rnd(0, 800));
  const int grey = platform::Rand(0, 255);
  platform::SeedRnd(9);
  s->SetMotion(-2.0f, -700.0f);
  s->Update();
  EXPECT_EQ(s->x, x - 2.0f);
  EXPECT_EQ(s->y, 603.0f - 700.0f);
  EXPECT_EQ(s->color->green, grey);
}

TEST_F(StarFieldTest, MousePushIsClampedThenDampedAndStartsStill) {
  hl::MouseMove(700, 100);
  const auto field = TMouseControlledStarField::Create({image}, 3, 10, 0.6f, pa, 4.0f, 0.97f);
  EXPECT_EQ(field->x, 700.0f);
  EXPECT_EQ(field->y, 100.0f);
  field->Update();  // the mouse has not moved since the screen was made
  EXPECT_EQ(field->vx, 0.0f);
  EXPECT_EQ(field->vy, 0.0f);

  hl::MouseMove(710, 100);  // 10 to the right: -10, clamped to -4, damped
  field->Update();
  float v = -4.0f * 0.97f;
  EXPECT_EQ(field->vx, v);
  EXPECT_FLOAT_EQ(field->vx, -3.88f);
  EXPECT_EQ(field->vy, 0.0f);
  const float expected[] = {-3.7636f, -3.650692f, -3.541171f};
  for (const float e : expected) {
    field->Update();
    v = v * 0.97f;
    EXPECT_EQ(field->vx, v);
    EXPECT_FLOAT_EQ(field->vx, e);
    for (const auto& layer : field->stars->stars) {
      for (const auto& s : layer) EXPECT_EQ(s->VelocityX, v);
    }
  }
  // Only vertical movement: vx just keeps decaying; vy is pushed the other way.
  hl::MouseMove(710, 97);
  field->Update();
  EXPECT_EQ(field->vx, v * 0.97f);
  EXPECT_EQ(field->vy, 3.0f * 0.97f);
  hl::MouseMove(710, 300);
  field->Update();
  EXPECT_EQ(field->vy, -4.0f * 0.97f);
}

TEST_F(StarFieldTest, RenderDrawsFarLayersFirstUnderEachStarsState) {
  const auto field = TStarField::Create({image}, 3, 4, 0.6f, pa);
  field->Update(0.0f, 0.0f);
  hl::Reset();
  field->Render();
  const auto& draws = hl::Draws();
  ASSERT_EQ(draws.size(), 12u);
  size_t k = 0;
  for (const auto& layer : field->stars) {
    for (const auto& s : layer) {
      const auto& d = draws[k++];
      EXPECT_EQ(d.image, image);
      EXPECT_EQ(d.x, s->x);
      EXPECT_EQ(d.y, s->y);
      EXPECT_EQ(d.scale_x, s->scale);
      EXPECT_EQ(d.alpha, s->alpha);
      EXPECT_EQ(d.blend, platform::ALPHABLEND);
      EXPECT_EQ(d.red, s->color->red);
      EXPECT_EQ(s->frames, 1);
    }
  }
}

}  // namespace
