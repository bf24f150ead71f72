// The help pages: the two buttons and the page turns with the first button's
// swap on the last page, what each page draws of the live demonstration, and
// the demonstration itself over many frames (glorboids that never burst,
// anti-glorbs that only spin, the pulsing timer bar), taken from the pools
// and never given back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/TAntiGlorb.h"
#include "game/TGameStateMenuHelp.h"
#include "game/TGlorboid.h"
#include "platform/headless.h"
#include "support/screen_fixture.h"
#include "util/TColor.h"

namespace hl = platform::headless;

namespace {

constexpr int ID_HELP = 16;

class HelpTest : public ScreenFixture {
 protected:
  std::shared_ptr<TGameStateMenuHelp> Help() {
    return TGameStateMenuHelp::Create(ID_HELP, controls, area, registry, sounds);
  }
  static std::vector<const hl::DrawCall*> DrawsAt(const platform::TImage& image) {
    std::vector<const hl::DrawCall*> v;
    for (const auto& c : hl::Draws()) {
      if (c.kind == hl::DrawCall::IMAGE && c.image == image) v.push_back(&c);
    }
    return v;
  }
};

TEST_F(HelpTest, ButtonsAndDemonstrationAsMade) {
  auto help = Help();
  EXPECT_EQ(help->id, ID_HELP);
  EXPECT_EQ(help->page, 1);
  EXPECT_EQ(help->message, Image("help_page1.png"));
  ExpectLayout(*help, {{BUTTON, "menu_next", 440, 101}, {BUTTON, "menu_play", 540, 1}});
  struct Place {
    std::shared_ptr<TGlorboid> g;
    float x, y;
  };
  const Place glorboids[] = {
      {help->glorboids[0], 247, 49},          {help->glorboids[1], 244, 274},
      {help->glorboids[2], 134, 127},         {help->glorboids[3], 381, 355},
      {help->glorboids_unstable[0], 264, 49}, {help->glorboids_unstable[1], 344, 205}};
  for (const auto& p : glorboids) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    ASSERT_NE(p.g, nullptr);
    EXPECT_EQ(p.g->x, p.x);
    EXPECT_EQ(p.g->y, p.y);
    EXPECT_EQ(p.g->sprite, Image("glorboid.png"));
    EXPECT_EQ(p.g->velocity, 0.0f);
    EXPECT_EQ(p.g->direction, 0.0f);
    EXPECT_EQ(p.g->state, TGlorboid::STATE_OK);
    EXPECT_EQ(p.g->alpha, 1.0f);
    EXPECT_EQ(p.g->StabilityStart, 1000);
    EXPECT_EQ(p.g->StabilityThreshold, 100);
    EXPECT_EQ(p.g->hitsStart, 8);
    EXPECT_EQ(p.g->ScaleStep, 0.1f);
  }
  const float anti[][2] = {{744, 50}, {352, 126}, {440, 272}};
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(help->antiglorbs[i], nullptr);
    EXPECT_EQ(help->antiglorbs[i]->x, anti[i][0]);
    EXPECT_EQ(help->antiglorbs[i]->y, anti[i][1]);
    EXPECT_EQ(help->antiglorbs[i]->velocity, 0.0f);
    EXPECT_EQ(help->antiglorbs[i]->sprite, Image("antiglorb.png"));
  }
}

TEST_F(HelpTest, PagesTurnAndTheLastOneQuitsFromTheFirstButtonsPlace) {
  auto help = Help();
  const auto first = help->options[0];
  help->NextPage();
  EXPECT_EQ(help->page, 2);
  EXPECT_EQ(help->message, Image("help_page2.png"));
  ExpectLayout(*help, {{BUTTON, "menu_next", 440, 101}, {BUTTON, "menu_play", 540, 1}});
  help->NextPage();
  EXPECT_EQ(help->page, 3);
  EXPECT_EQ(help->message, Image("help_page3.png"));
  ExpectLayout(*help, {{BUTTON, "menu_quittomenu", 440, 102}, {BUTTON, "menu_play", 540, 1}});
  EXPECT_EQ(help->options[0], first);
  EXPECT_EQ(Tap(*help, VK_ENTER), TGameState::EVENT_OPTION_2);
  // Past the last page: the first again, with the next button back.
  help->NextPage();
  EXPECT_EQ(help->page, 1);
  EXPECT_EQ(help->message, Image("help_page1.png"));
  ExpectLayout(*help, {{BUTTON, "menu_next", 440, 101}, {BUTTON, "menu_play", 540, 1}});
  EXPECT_EQ(Tap(*help, VK_ENTER), TGameState::EVENT_OPTION_1);
}

TEST_F(HelpTest, PlayAnswersOnEveryPage) {
  auto help = Help();
  Tap(*help, VK_DOWN);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(help->page, page);
    EXPECT_EQ(Tap(*help, VK_ENTER), TGameState::EVENT_DONE);
    help->NextPage();
  }
}

TEST_F(HelpTest, EachPageDrawsItsPartOfTheDemonstrationUnderThePicture) {
  auto help = Help();
  Step(*help);
  Drawn(*help);
  // Page 1: the first two stable glorboids and the timer bar in its frame.
  auto g = DrawsAt(Image("glorboid.png"));
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0]->x, 247.0f);
  EXPECT_EQ(g[0]->y, 49.0f);
  EXPECT_EQ(g[1]->x, 244.0f);
  EXPECT_EQ(g[1]->y, 274.0f);
  auto border = DrawsAt(Image("timer_border.png"));
  auto bar = DrawsAt(Image("timer_bar.png"));
  ASSERT_EQ(border.size(), 1u);
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(border[0]->x, 294.0f);
  EXPECT_EQ(border[0]->y, 206.0f);
  EXPECT_EQ(border[0]->alpha, 1.0f);
  EXPECT_EQ(bar[0]->x, 294.0f);
  EXPECT_EQ(bar[0]->y, 206.0f);
  // The bar's alpha as drawn is clamped to 1; after one more frame it is below.
  Step(*help);
  Drawn(*help);
  EXPECT_EQ(DrawsAt(Image("timer_bar.png"))[0]->alpha, help->alpha);
  EXPECT_EQ(DrawsAt(Image("antiglorb.png")).size(), 0u);
  auto page = DrawsAt(Image("help_page1.png"));
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]->x, 400.0f);
  EXPECT_EQ(page[0]->y, 200.0f);
  EXPECT_EQ(page[0]->alpha, 1.0f);
  EXPECT_GT(page[0], DrawsAt(Image("timer_bar.png"))[0]);
  EXPECT_TRUE(IsStar(hl::Draws().front().image));

  // Page 2: two stable glorboids, the two unstable ones, the three anti-glorbs.
  help->NextPage();
  Drawn(*help);
  g = DrawsAt(Image("glorboid.png"));
  ASSERT_EQ(g.size(), 4u);
  const float at[][2] = {{134, 127}, {381, 355}, {264, 49}, {344, 205}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(g[i]->x, at[i][0]);
    EXPECT_EQ(g[i]->y, at[i][1]);
  }
  EXPECT_EQ(DrawsAt(Image("antiglorb.png")).size(), 3u);
  EXPECT_EQ(DrawsAt(Image("timer_bar.png")).size(), 0u);
  ASSERT_EQ(DrawsAt(Image("help_page2.png")).size(), 1u);
  EXPECT_GT(DrawsAt(Image("help_page2.png"))[0], DrawsAt(Image("antiglorb.png")).back());

  // Page 3: the picture alone.
  help->NextPage();
  Drawn(*help);
  EXPECT_EQ(DrawsAt(Image("glorboid.png")).size(), 0u);
  EXPECT_EQ(DrawsAt(Image("antiglorb.png")).size(), 0u);
  EXPECT_EQ(DrawsAt(Image("timer_bar.png")).size(), 0u);
  EXPECT_EQ(DrawsAt(Image("help_page3.png")).size(), 1u);
}

TEST_F(HelpTest, DemonstrationRunsForeverWithoutBurstingOrMoving) {
  auto help = Help();
  bool unstableFlashed = false;
  int lowTurns = 0, highTurns = 0;
  float lowest = 1, highest = 0;
  for (int frame = 1; frame <= 3000; ++frame) {
    const float dAlpha = help->dAlpha;
    Step(*help);
    for (const auto& g : help->glorboids) {
      ASSERT_TRUE(g->isActive()) << frame;
      // Set to 1000 before the update, one step down after it (the very first
      // update only turns the collisions on).
      ASSERT_EQ(g->StabilityCounter, frame == 1 ? 1000 : 999) << frame;
      ASSERT_EQ(g->velocity, 0.0f);
      ASSERT_EQ(g->color->green, 255) << "a stable glorboid stays white";
    }
    for (const auto& g : help->glorboids_unstable) {
      ASSERT_TRUE(g->isActive()) << frame;
      ASSERT_EQ(g->StabilityCounter, frame == 1 ? 50 : 49) << frame;
      if (g->color->red == 255 && g->color->green == 15) unstableFlashed = true;
    }
    for (const auto& a : help->antiglorbs) {
      ASSERT_TRUE(a->isActive()) << frame;
      ASSERT_EQ(a->velocity, 0.0f);
    }
    if (frame == 1) {
      EXPECT_EQ(help->alpha, 1.025f);
      EXPECT_LT(help->dAlpha, 0.0f);
    }
    if (frame > 1 && dAlpha < 0 && help->dAlpha > 0) ++lowTurns;
    if (frame > 1 && dAlpha > 0 && help->dAlpha < 0) ++highTurns;
    if (frame > 1) lowest = std::min(lowest, help->alpha);
    // The first descent starts from above the top of the later cycles.
    if (lowTurns > 0) highest = std::max(highest, help->alpha);
  }
  EXPECT_TRUE(unstableFlashed);
  EXPECT_EQ(help->glorboids[0]->x, 247.0f);
  EXPECT_EQ(help->glorboids[0]->y, 49.0f);
  EXPECT_EQ(help->antiglorbs[0]->x, 744.0f);
  EXPECT_EQ(help->antiglorbs[0]->y, 50.0f);
  // The pulse: down to about 0.175, up to about 0.8, 50 frames a cycle.
  EXPECT_NEAR(lowest, 0.175f, 1e-5);
  EXPECT_NEAR(highest, 0.8f, 1e-5);
  EXPECT_NEAR(lowTurns, 3000 / 50, 1);
  EXPECT_NEAR(highTurns, 3000 / 50, 1);
}

TEST_F(HelpTest, AntiGlorbsSpinInPlace) {
  auto help = Help();
  for (int frame = 1; frame <= 60; ++frame) Step(*help);
  EXPECT_EQ(help->antiglorbs[1]->rotation, 360.0f);
  Step(*help);
  EXPECT_EQ(help->antiglorbs[1]->rotation, 0.0f);
}

TEST_F(HelpTest, DemonstrationObjectsComeFromThePoolsAndNeverGoBack) {
  TGlorboid::InitialisePool(6);
  TAntiGlorb::InitialisePool(3);
  {
    auto help = Help();
    EXPECT_EQ(TGlorboid::FreeList, nullptr);
    EXPECT_EQ(TAntiGlorb::FreeList, nullptr);
    for (int frame = 0; frame < 200; ++frame) Step(*help);
    for (int page = 0; page < 3; ++page) help->NextPage();
  }
  // Nor when the screen goes.
  EXPECT_EQ(TGlorboid::FreeList, nullptr);
  EXPECT_EQ(TAntiGlorb::FreeList, nullptr);
}

}  // namespace
