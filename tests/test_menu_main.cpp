// The main menu and the credits: their buttons and events, the menu music,
// the hidden sheep-mode spot with its pulsing star, the pause under a dialog
// and the key repeat it leaves behind, and what each screen draws.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/TGameStateMenuCredits.h"
#include "game/TGameStateMenuMain.h"
#include "game/TGlorboidSoundManager.h"
#include "support/menu_screen_fixture.h"

namespace hl = platform::headless;

namespace {

// Every test builds its screens from the fixture's shared controls, area, registry and sounds, so
// settings such as key repeat carry from one screen to the next within a test.
class MainMenuTest : public MenuScreenFixture {
 protected:
  // Each call makes a new menu whose highlight starts on the first item, which lets a test count
  // key presses from a known place.
  std::shared_ptr<TGameStateMenuMain> Main() {
    return TGameStateMenuMain::Create(3, controls, area, registry, sounds);
  }

  // Where every star stands.
  static std::vector<float> StarPositions(const TMouseControlledStarField& f) {
    // Flattens the x and y of every star, layer by layer, into one list, so two snapshots compare
    // element by element and any moved star shows up.
    std::vector<float> p;
    for (const auto& layer : f.stars->stars) {
      for (const auto& s : layer) {
        p.push_back(s->x);
        p.push_back(s->y);
      }
    }
    return p;
  }
};

TEST_F(MainMenuTest, ButtonsInKeyboardOrderWithTheirEvents) {
  // Repeat is turned on before the menu is made, so the check that inRepeat is 0 proves that
  // creating the menu switches it off.
  controls->setRepeat(1);
  auto m = Main();
  EXPECT_EQ(m->id, 3);
  EXPECT_EQ(controls->inRepeat, 0);
  EXPECT_EQ(m->logo, Image("logo.png"));
  EXPECT_EQ(m->star, Image("sheepstar.png"));
  EXPECT_FLOAT_EQ(m->staralpha, 1.0f);
  EXPECT_FLOAT_EQ(m->stardAlpha, -0.05f);
  EXPECT_EQ(m->paused, 0);
  const std::vector<MenuItemRow> rows = {
      {"menu_play.png", 400, 180, TGameState::EVENT_OPTION_1},
      {"menu_highscores.png", 400, 270, TGameState::EVENT_OPTION_2},
      {"menu_instructions.png", 400, 360, TGameState::EVENT_OPTION_3},
      {"menu_credits.png", 400, 450, TGameState::EVENT_OPTION_4},
      {"menu_exit.png", 400, 540, TGameState::EVENT_EXIT}};
  ExpectButtons(*m, rows);
  // For item n, a fresh menu gets n down presses and then Enter; for example n = 3 lands on
  // credits and gives EVENT_OPTION_4.
  for (size_t n = 0; n < rows.size(); ++n) {
    auto d = Main();
    for (size_t k = 0; k < n; ++k) Tap(*d, VK_DOWN);
    EXPECT_EQ(Tap(*d, VK_ENTER), rows[n].value) << "item " << n;
  }
  // Up from the first item reaches exit.
  auto d = Main();
  Tap(*d, VK_UP);
  EXPECT_EQ(Tap(*d, VK_ENTER), TGameState::EVENT_EXIT);
}

TEST_F(MainMenuTest, StarFieldIsTheStandardMenuField) {
  auto m = Main();
  ASSERT_TRUE(m->stars);
  // These two values give the star field's speed in StarsFollowTheMouse: 4 times 0.97 is 3.88.
  EXPECT_FLOAT_EQ(m->stars->MaxVelocity, 4.0f);
  EXPECT_FLOAT_EQ(m->stars->Friction, 0.97f);
  const auto& layers = m->stars->stars->stars;
  ASSERT_EQ(layers.size(), 3u);
  // Three layers of 50 stars give the 150 star draws that come before the logo in the drawing
  // tests.
  const float depth[] = {0.6f, 0.8f, 1.0f};
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_EQ(layers[i].size(), 50u);
    EXPECT_NEAR(layers[i][0]->scale, depth[i], 1e-6);
  }
}

TEST_F(MainMenuTest, CreatingStartsTheMenuMusicOnceOnly) {
  // The music is registered under 1 before the real sound manager exists, so creating the menu can
  // find it and play it.
  registry->AddSound("incbin::music/brainfluid01.ogg", 1);
  auto game = TGlorboidSoundManager::Create(8, 8);
  game->Resources = registry;
  auto count = [&] {
    int n = 0;
    // Counts the channels that hold menu music; a second menu made with the same manager must not
    // add a channel or a voice.
    for (const auto& c : *game->Channels) n += c->ChannelID == TGlorboidSoundManager::CHANNEL_MENU_MUSIC;
    return n;
  };
  auto first = TGameStateMenuMain::Create(3, controls, area, registry, game);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(hl::PlayingVoices(), 1);
  auto again = TGameStateMenuMain::Create(3, controls, area, registry, game);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(hl::PlayingVoices(), 1);
}

TEST_F(MainMenuTest, HiddenSpotBounds) {
  struct Case {
    int x, y;
    bool inside;
  };
  // The spot covers x from 460 to 489 and y from 13 to 43, both ends included; each edge is tried
  // just inside and just outside.
  const Case cases[] = {{460, 13, true},  {489, 43, true},  {475, 30, true},
                        {459, 20, false}, {490, 20, false}, {470, 12, false},
                        {470, 44, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    auto m = Main();
    hl::MouseMove(c.x, c.y);
    EXPECT_EQ(Step(*m), TGameState::EVENT_OK);
    // One hovered frame takes one 0.05 step off the alpha, 1 to 0.95; away from the spot it stays
    // at 1.
    EXPECT_FLOAT_EQ(m->staralpha, c.inside ? 0.95f : 1.0f);
    hl::MouseClick(1);
    EXPECT_EQ(Step(*m), c.inside ? TGameState::EVENT_OPTION_5 : TGameState::EVENT_OK);
  }
}

TEST_F(MainMenuTest, StarPulsesWhileHoveredAndResetsOnLeaving) {
  auto m = Main();
  hl::MouseMove(470, 30);
  std::vector<float> alphas;
  std::vector<int> turns;
  for (int f = 1; f <= 80; ++f) {
    const float before = m->stardAlpha;
    Step(*m);
    alphas.push_back(m->staralpha);
    // A turn is a frame in which the step changes sign, so the list records where each fade ends.
    if (m->stardAlpha != before) turns.push_back(f);
    // The alpha can pass each end by at most one step before it turns.
    EXPECT_GE(m->staralpha, -0.05f);
    EXPECT_LE(m->staralpha, 1.05f);
  }
  // Down to 0 in 20 frames (just below it, in single precision), back to 1
  // in 20 more: a pulse of 40 frames.
  EXPECT_EQ(turns, (std::vector<int>{20, 40, 60, 80}));
  EXPECT_LT(alphas[19], 0.0f);
  EXPECT_GT(alphas[19], -1e-6f);
  EXPECT_EQ(alphas[39], 1.0f);
  // Ten frames of hover: 1 - 10 x 0.05 = 0.5.
  EXPECT_FLOAT_EQ(alphas[9], 0.5f);

  // Leaving mid-fade puts the star back at once; the next hover fades.
  for (int f = 0; f < 5; ++f) Step(*m);
  hl::MouseMove(300, 100);
  Step(*m);
  EXPECT_FLOAT_EQ(m->staralpha, 1.0f);
  EXPECT_FLOAT_EQ(m->stardAlpha, -0.05f);
  // This point lies inside the spot, so the new hover starts from the reset state.
  hl::MouseMove(461, 14);
  Step(*m);
  EXPECT_FLOAT_EQ(m->staralpha, 0.95f);
}

TEST_F(MainMenuTest, MenuChoiceWinsOverTheHiddenSpot) {
  auto m = Main();
  hl::MouseMove(470, 30);
  Step(*m);
  Step(*m);
  const float alpha = m->staralpha;
  const float d = m->stardAlpha;
  // Enter chooses play in the same frame as the click on the spot.
  hl::KeyTap(VK_ENTER);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*m), TGameState::EVENT_OPTION_1);
  // The star's alpha and step are the same as before the frame, so the frame that chooses play
  // leaves the star alone.
  EXPECT_EQ(m->staralpha, alpha);
  EXPECT_EQ(m->stardAlpha, d);
}

TEST_F(MainMenuTest, PausedMenuIsFrozenButDrawnAndRepeatsKeysAfterwards) {
  auto m = Main();
  hl::MouseMove(470, 30);
  Step(*m);
  Step(*m);
  const float alpha = m->staralpha;
  hl::KeyPress(VK_DOWN);
  m->SetPause(1);
  // Pausing turns key repeat off, and the check below shows the held key is gone.
  EXPECT_EQ(controls->inRepeat, 0);
  EXPECT_EQ(m->paused, 1);
  // The key pressed before the pause was discarded with the pending keys.
  EXPECT_EQ(platform::KeyDown(VK_DOWN), 0);
  const auto stars = StarPositions(*m->stars);
  for (int f = 0; f < 10; ++f) {
    // Every paused frame gets a mouse move, a click and Enter, and every one of them answers
    // EVENT_OK.
    hl::MouseMove(470 + f % 2, 30 + f % 3);
    hl::MouseClick(1);
    hl::KeyTap(VK_ENTER);
    EXPECT_EQ(Step(*m), TGameState::EVENT_OK);
  }
  EXPECT_EQ(m->staralpha, alpha);
  EXPECT_EQ(m->highlighted, 0);
  EXPECT_EQ(StarPositions(*m->stars), stars);
  Drawn(*m);
  // The frozen menu is still drawn while paused.
  EXPECT_EQ(CountDraws(m->logo), 1);

  m->SetPause(0);
  // Unpausing turns key repeat back on.
  EXPECT_EQ(controls->inRepeat, 1);
  EXPECT_EQ(m->paused, 0);
  // A held key now moves the highlight every frame.
  hl::MouseMove(300, 100);
  hl::KeyPress(VK_DOWN);
  for (int f = 1; f <= 3; ++f) {
    Step(*m);
    EXPECT_EQ(m->highlighted, f);
  }
}

TEST_F(MainMenuTest, DrawsStarsLogoStarThenItems) {
  auto m = Main();
  hl::MouseMove(470, 30);
  Step(*m);
  const auto& d = Drawn(*m);
  // 150 stars, logo, sheep star, five buttons, two pointers, cursor.
  ASSERT_EQ(d.size(), 150u + 2 + 5 + 3);
  for (size_t i = 0; i < 150; ++i) ASSERT_NE(d[i].image, m->logo);
  EXPECT_EQ(d[150].image, m->logo);
  EXPECT_EQ(d[150].x, 400);
  EXPECT_EQ(d[150].y, 76);
  EXPECT_FLOAT_EQ(d[150].alpha, 1);
  EXPECT_EQ(d[151].image, m->star);
  // The star is drawn at 491, 43 with the alpha of one hovered frame, 0.95.
  EXPECT_EQ(d[151].x, 491);
  EXPECT_EQ(d[151].y, 43);
  EXPECT_FLOAT_EQ(d[151].alpha, 0.95f);
  EXPECT_EQ(d[151].blend, platform::ALPHABLEND);
  // The buttons are drawn straight after the star.
  EXPECT_EQ(d[152].image, Image("menu_play.png"));
  EXPECT_EQ(d.back().image, Image("cursor.png"));
}

TEST_F(MainMenuTest, CreditsButtonsAndPicture) {
  auto c = TGameStateMenuCredits::Create(18, controls, area, registry, sounds);
  EXPECT_EQ(c->id, 18);
  ExpectButtons(*c, {{"menu_visitvennixgames.png", 400, 480, TGameState::EVENT_OPTION_1},
                     {"menu_back.png", 400, 560, TGameState::EVENT_DONE}});
  EXPECT_EQ(Tap(*c, VK_ENTER), TGameState::EVENT_OPTION_1);
  // The credits stay: the next choice still works.
  EXPECT_EQ(Tap(*c, VK_DOWN), TGameState::EVENT_OK);
  EXPECT_EQ(Tap(*c, VK_ENTER), TGameState::EVENT_DONE);
  ASSERT_TRUE(c->stars);
  const auto& d = Drawn(*c);
  // 150 stars, the credits picture, two buttons and three more draws, the same count of extra
  // draws as on the main menu.
  ASSERT_EQ(d.size(), 150u + 1 + 2 + 3);
  EXPECT_EQ(d[150].image, Image("credits.png"));
  EXPECT_EQ(d[150].x, 400);
  EXPECT_EQ(d[150].y, 225);
  EXPECT_FLOAT_EQ(d[150].alpha, 1);
  // The picture is 475 by 449 and centred at 400, 225.
  EXPECT_EQ(platform::ImageWidth(d[150].image), 475);
  EXPECT_EQ(platform::ImageHeight(d[150].image), 449);
}

TEST_F(MainMenuTest, StarsFollowTheMouse) {
  auto c = TGameStateMenuCredits::Create(18, controls, area, registry, sounds);
  auto m = Main();
  hl::MouseMove(10, 0);
  Step(*c);
  Step(*m);
  // The mouse went 10 pixels right: both fields push left, by the limit
  // times the friction.
  EXPECT_FLOAT_EQ(c->stars->vx, -3.88f);
  // Both screens give the same velocity, 4 x 0.97 = 3.88.
  EXPECT_FLOAT_EQ(m->stars->vx, -3.88f);
}

}  // namespace
