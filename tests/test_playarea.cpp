// The play area's rectangle and the drawing-state cache: which platform
// setters a sequence of drawing contexts reaches.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/headless.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"

namespace hl = platform::headless;

namespace {

std::vector<std::string> CallNames() {
  std::vector<std::string> names;
  for (const auto& c : hl::StateCalls()) names.push_back(c.name);
  return names;
}

class PlayAreaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hl::Reset();
    platform::Graphics(800, 600, 32, 60);
    area = TPlayArea::Create(0, 0, 800, 600);
    hl::ClearStateCalls();
  }
  std::shared_ptr<TPlayArea> area;
};

TEST_F(PlayAreaTest, CentreIsHalfTheExtentTruncated) {
  struct Case {
    uint16_t lx, ly, ux, uy, cx, cy;
  };
  const Case cases[] = {
      {0, 0, 800, 600, 400, 300},
      {0, 0, 801, 601, 400, 300},
      // Half extents, not midpoints.
      {100, 50, 300, 250, 100, 100},
  };
  for (const auto& c : cases) {
    auto pa = TPlayArea::Create(c.lx, c.ly, c.ux, c.uy);
    EXPECT_EQ(pa->LowerX, c.lx);
    EXPECT_EQ(pa->LowerY, c.ly);
    EXPECT_EQ(pa->UpperX, c.ux);
    EXPECT_EQ(pa->UpperY, c.uy);
    EXPECT_EQ(pa->CentreX, c.cx) << c.ux;
    EXPECT_EQ(pa->CentreY, c.cy) << c.uy;
  }
}

TEST_F(PlayAreaTest, CreatePrimesTheCacheFromThePlatform) {
  EXPECT_EQ(TPlayArea::CurrentAlpha, 1.0f);
  EXPECT_EQ(TPlayArea::CurrentBlend, platform::MASKBLEND);
  ASSERT_NE(TPlayArea::CurrentColor, nullptr);
  EXPECT_EQ(TPlayArea::CurrentColor->red, 255);
  EXPECT_EQ(TPlayArea::CurrentColor->green, 255);
  EXPECT_EQ(TPlayArea::CurrentColor->blue, 255);
  EXPECT_EQ(TPlayArea::CurrentRotation, 0.0f);
  EXPECT_EQ(TPlayArea::CurrentScaleX, 1.0f);
  EXPECT_EQ(TPlayArea::CurrentScaleY, 1.0f);

  // The state the display opens with costs nothing to request.
  TPlayArea::SetContext(1.0f, platform::MASKBLEND, TColor::Create(255, 255, 255), 0, 1, 1);
  EXPECT_TRUE(hl::StateCalls().empty());

  // A later Create primes again from whatever the platform holds.
  platform::SetAlpha(0.25f);
  platform::SetBlend(platform::LIGHTBLEND);
  platform::SetColor(1, 2, 3);
  platform::SetRotation(45);
  platform::SetScale(2, 3);
  TPlayArea::Create(0, 0, 10, 10);
  EXPECT_EQ(TPlayArea::CurrentAlpha, 0.25f);
  EXPECT_EQ(TPlayArea::CurrentBlend, platform::LIGHTBLEND);
  EXPECT_EQ(TPlayArea::CurrentColor->Equals(TColor::Create(1, 2, 3)), 1);
  EXPECT_EQ(TPlayArea::CurrentRotation, 45.0f);
  EXPECT_EQ(TPlayArea::CurrentScaleX, 2.0f);
  EXPECT_EQ(TPlayArea::CurrentScaleY, 3.0f);
}

TEST_F(PlayAreaTest, SetContextReachesThePlatformOnlyForWhatChanged) {
  auto red = TColor::Create(255, 0, 0);
  TPlayArea::SetContext(0.5f, platform::ALPHABLEND, red, 90, 2, 2);
  EXPECT_EQ(CallNames(),
            (std::vector<std::string>{"SetAlpha", "SetBlend", "SetColor", "SetRotation", "SetScale"}));
  const auto& calls = hl::StateCalls();
  EXPECT_EQ(calls[0].a, 0.5);
  EXPECT_EQ(calls[1].a, platform::ALPHABLEND);
  EXPECT_EQ(calls[2].a, 255);
  EXPECT_EQ(calls[2].b, 0);
  EXPECT_EQ(calls[2].c, 0);
  EXPECT_EQ(calls[3].a, 90);
  EXPECT_EQ(calls[4].a, 2);
  EXPECT_EQ(calls[4].b, 2);

  // Identical context, and the same components in another object: nothing.
  hl::ClearStateCalls();
  TPlayArea::SetContext(0.5f, platform::ALPHABLEND, red, 90, 2, 2);
  TPlayArea::SetContext(0.5f, platform::ALPHABLEND, TColor::Create(255, 0, 0), 90, 2, 2);
  TPlayArea::NewRGB(255, 0, 0);
  EXPECT_TRUE(hl::StateCalls().empty());

  // Only the vertical scale changes: one call that sets both.
  TPlayArea::SetContext(0.5f, platform::ALPHABLEND, red, 90, 2, 3);
  ASSERT_EQ(CallNames(), std::vector<std::string>{"SetScale"});
  EXPECT_EQ(hl::StateCalls()[0].a, 2);
  EXPECT_EQ(hl::StateCalls()[0].b, 3);

  // Comparisons are exact: the smallest float step is a change.
  hl::ClearStateCalls();
  TPlayArea::NewAlpha(std::nextafter(0.5f, 1.0f));
  TPlayArea::NewRotation(std::nextafter(90.0f, 0.0f));
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"SetAlpha", "SetRotation"}));
}

TEST_F(PlayAreaTest, ColourChangedInPlaceIsAppliedOnTheNextDraw) {
  // A sprite keeps one colour object and tints it in place between draws.
  auto tint = TColor::Create(10, 20, 30);
  TPlayArea::NewColor(tint);
  tint->setGreen(99);
  hl::ClearStateCalls();
  TPlayArea::NewColor(tint);
  ASSERT_EQ(CallNames(), std::vector<std::string>{"SetColor"});
  EXPECT_EQ(hl::StateCalls()[0].a, 10);
  EXPECT_EQ(hl::StateCalls()[0].b, 99);
  EXPECT_EQ(hl::StateCalls()[0].c, 30);

  // The cache describes what the platform holds, not the caller's object.
  tint->setRGB(0, 0, 0);
  EXPECT_EQ(TPlayArea::CurrentColor->Equals(TColor::Create(10, 99, 30)), 1);
  int r = 0, g = 0, b = 0;
  platform::GetColor(r, g, b);
  EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({10, 99, 30}));
}

TEST(ColorTest, EqualsComparesComponentsNeverIdentity) {
  auto c = TColor::Create(1, 2, 3);
  EXPECT_EQ(c->Equals(c), 1);
  EXPECT_EQ(c->Equals(TColor::Create(1, 2, 3)), 1);
  EXPECT_EQ(c->Equals(TColor::Create(0, 2, 3)), 0);
  EXPECT_EQ(c->Equals(TColor::Create(1, 0, 3)), 0);
  EXPECT_EQ(c->Equals(TColor::Create(1, 2, 0)), 0);
  EXPECT_EQ(c->Equals(std::shared_ptr<TColor>()), 0);
  // No clamping.
  c->setRGB(-5, 300, 7);
  EXPECT_EQ(c->getRed(), -5);
  EXPECT_EQ(c->getGreen(), 300);
  EXPECT_EQ(c->getBlue(), 7);
}

}  // namespace
