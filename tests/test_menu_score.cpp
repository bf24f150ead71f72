// The send-score and high-score settings screens: layouts filled from the
// profile, the events of their entries and buttons, the 16-character entries,
// the masked password that still reads back as typed, and the settings
// screen's pause with its key-repeat switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/TGameStateMenuProfileHighscoreSettings.h"
#include "game/TGameStateMenuSendScore.h"
#include "game/TProfile.h"
#include "platform/headless.h"
#include "support/screen_fixture.h"
#include "util/TMenuItemTextInput.h"

namespace hl = platform::headless;

namespace {

// The high-score settings screen is built under both the menu's id and the game's id, and it lays
// out the same under each.
constexpr int ID_SENDSCORE = 13;
constexpr int ID_MENU_HIGHSCORE = 8;
constexpr int ID_GAME_HIGHSCORE = 14;

// SetUp creates the profile "bob" against the fixture's registry, and every screen in the test
// reads and writes that one profile.
class ScoreScreensTest : public ScreenFixture {
 protected:
  void SetUp() override {
    ScreenFixture::SetUp();
    profile = TProfile::Create("bob", registry);
  }

  std::shared_ptr<TGameStateMenuSendScore> SendScore(int score) {
    return TGameStateMenuSendScore::Create(ID_SENDSCORE, controls, area, registry, profile, sounds,
                                           score);
  }
  std::shared_ptr<TGameStateMenuProfileHighscoreSettings> Settings(int id = ID_MENU_HIGHSCORE) {
    return TGameStateMenuProfileHighscoreSettings::Create(id, controls, area, registry, profile,
                                                          sounds);
  }
  // The cast assumes item i is a text entry; ExpectLayout in each test confirms which items are
  // entries.
  static std::shared_ptr<TMenuItemTextInput> Entry(TGameStateMenu& menu, int i) {
    return std::static_pointer_cast<TMenuItemTextInput>(menu.options[i]);
  }
  // Types the letters one frame each.
  void Type(TGameStateMenu& menu, const std::string& letters) {
    // Lower-case letters become upper-case key codes ('a' is 97, minus 32 gives 65, 'A'), and
    // digits pass through as their own codes.
    for (char ch : letters) Tap(menu, ch >= 'a' ? ch - 32 : ch);
  }
  // The search matches substrings of every text draw, so the masked password is found even if
  // other text shares its draw.
  static bool AnyTextContains(const std::string& part) {
    const auto& d = hl::Draws();
    return std::any_of(d.begin(), d.end(), [&](const auto& c) {
      return c.kind == hl::DrawCall::TEXT && c.text.find(part) != std::string::npos;
    });
  }

  std::shared_ptr<TProfile> profile;
};

// After the loop the profile's user stays "pilot", and the event checks below rely on that.
TEST_F(ScoreScreensTest, SendScoreLayoutStartsFromTheProfilesUserName) {
  for (const std::string user : {"", "pilot"}) {
    SCOPED_TRACE(user);
    profile->setUser(user);
    auto ss = SendScore(10);
    EXPECT_EQ(ss->id, ID_SENDSCORE);
    ExpectLayout(*ss, {{TEXT_INPUT, user, 220, 102},
                       {BUTTON, "menu_sendscore", 310, 1},
                       {BUTTON, "menu_highscoresettings", 400, 101},
                       {BUTTON, "menu_quittomenu", 490, 100}});
    EXPECT_EQ(Entry(*ss, 0)->MaxChars, 16);
    EXPECT_EQ(Entry(*ss, 0)->Password, 0);
    EXPECT_EQ(ss->getName(), user);
  }
  // Events by index: the name entry 102, send 1, settings 101 and quit 100; Enter on the entry
  // leaves the name unchanged.
  const int expected[] = {102, 1, 101, 100};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto ss = SendScore(10);
    EXPECT_EQ(ActivateByKeys(*ss, i), expected[i]);
    EXPECT_EQ(ss->getName(), "pilot");
  }
}

// The score is drawn as plain text below the enter-name label, both centred at x 400, with the
// score at half scale.
TEST_F(ScoreScreensTest, SendScoreShowsLabelAndScore) {
  auto ss = SendScore(12345);
  Drawn(*ss);
  EXPECT_TRUE(IsStar(hl::Draws().front().image));
  const auto label = FirstDrawOf(Image("menu_entername.png"));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->x, 400.0f);
  EXPECT_EQ(label->y, 40.0f);
  const auto score = TextDraw("12345");
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(score->x, 400.0f);
  EXPECT_EQ(score->y, 130.0f);
  EXPECT_EQ(score->scale_x, 0.5f);
  EXPECT_EQ(hl::Draws().back().image, Image("cursor.png"));
}

// Seventeen letters are typed and the sixteenth is the last one kept; on the settings screen the
// first Down moves from register to the user entry and the second to the password entry.
TEST_F(ScoreScreensTest, EntriesTakeSixteenCharacters) {
  auto ss = SendScore(10);
  Type(*ss, "abcdefghijklmnopq");
  EXPECT_EQ(ss->getName(), "abcdefghijklmnop");
  auto hs = Settings();
  Tap(*hs, VK_DOWN);
  Type(*hs, "abcdefghijklmnopq");
  Tap(*hs, VK_DOWN);
  Type(*hs, "0123456789abcdefg");
  EXPECT_EQ(hs->getUser(), "abcdefghijklmnop");
  EXPECT_EQ(hs->getPassword(), "0123456789abcdef");
}

TEST_F(ScoreScreensTest, SettingsLayoutStartsFromTheStoredLogin) {
  profile->setUser("pilot");
  profile->setPassword("s3cret");
  // Both screens built under the two ids start from the stored user and password; only the second
  // entry is marked as a password.
  for (int id : {ID_MENU_HIGHSCORE, ID_GAME_HIGHSCORE}) {
    SCOPED_TRACE(id);
    auto hs = Settings(id);
    EXPECT_EQ(hs->id, id);
    ExpectLayout(*hs, {{BUTTON, "menu_register", 40, 101},
                       {TEXT_INPUT, "pilot", 200, 102},
                       {TEXT_INPUT, "s3cret", 380, 103},
                       {BUTTON, "menu_save", 460, 1},
                       {BUTTON, "menu_back", 540, 100}});
    EXPECT_EQ(Entry(*hs, 1)->Password, 0);
    EXPECT_EQ(Entry(*hs, 2)->Password, 1);
    EXPECT_EQ(Entry(*hs, 1)->MaxChars, 16);
    EXPECT_EQ(Entry(*hs, 2)->MaxChars, 16);
    EXPECT_EQ(hs->getUser(), "pilot");
    EXPECT_EQ(hs->getPassword(), "s3cret");
  }
  // Events by index: register 101, user entry 102, password entry 103, save 1 and back 100.
  const int expected[] = {101, 102, 103, 1, 100};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto hs = Settings();
    EXPECT_EQ(ActivateByKeys(*hs, i), expected[i]);
    // Enter on an entry changes nothing.
    EXPECT_EQ(hs->getUser(), "pilot");
    EXPECT_EQ(hs->getPassword(), "s3cret");
  }
}

// The password "abcd" is drawn as one O per character, "OOOO", while getPassword returns the typed
// text.
TEST_F(ScoreScreensTest, PasswordIsMaskedOnScreenButReadsBackAsTyped) {
  auto hs = Settings();
  Tap(*hs, VK_DOWN);
  Tap(*hs, VK_DOWN);
  Type(*hs, "abcd");
  EXPECT_EQ(hs->getPassword(), "abcd");
  Drawn(*hs);
  EXPECT_TRUE(AnyTextContains("OOOO"));
  EXPECT_FALSE(AnyTextContains("abcd"));
  // Not highlighted any more: still masked.
  Tap(*hs, VK_DOWN);
  Drawn(*hs);
  EXPECT_NE(TextDraw("OOOO"), nullptr);
  EXPECT_FALSE(AnyTextContains("abcd"));
  // Each label is drawn 90 above its entry: the user label at 110 over the entry at 200, the
  // password label at 290 over the entry at 380.
  const auto user = FirstDrawOf(Image("menu_username.png"));
  const auto pass = FirstDrawOf(Image("menu_password.png"));
  ASSERT_NE(user, nullptr);
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ(user->x, 400.0f);
  EXPECT_EQ(user->y, 110.0f);
  EXPECT_EQ(pass->x, 400.0f);
  EXPECT_EQ(pass->y, 290.0f);
  EXPECT_TRUE(IsStar(hl::Draws().front().image));
}

// Key repeat is off while the screen runs and stays off while it is paused.
TEST_F(ScoreScreensTest, PausedSettingsIgnoreInputAndRepeatKeysAfterwards) {
  auto hs = Settings();
  Step(*hs);
  EXPECT_EQ(controls->inRepeat, 0);
  // A press taken just before pausing must not act once the pause begins.
  hl::KeyTap(VK_ENTER);
  hs->SetPause(1);
  EXPECT_EQ(hs->paused, 1);
  EXPECT_EQ(controls->inRepeat, 0);
  // The press made before the pause is gone, and nothing new gets through.
  EXPECT_EQ(Step(*hs), TGameState::EVENT_OK);
  EXPECT_EQ(Tap(*hs, VK_ENTER), TGameState::EVENT_OK);
  EXPECT_EQ(Tap(*hs, VK_DOWN), TGameState::EVENT_OK);
  // The star speed is kept so the test can show the mouse had no effect on the background during
  // the pause.
  const float vx = hs->stars->vx;
  hl::MouseMove(400, 460);
  EXPECT_EQ(Step(*hs), TGameState::EVENT_OK);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*hs), TGameState::EVENT_OK);
  EXPECT_EQ(hs->highlighted, 0);
  EXPECT_EQ(hs->stars->vx, vx);
  Drawn(*hs);
  EXPECT_EQ(CountDraws(Image("menu_username.png")), 1);
  EXPECT_EQ(CountDraws(Image("pointer.png")), 2);

  // The mouse is moved away so that no hover takes the highlight once the screen wakes, and Up is
  // held before unpausing.
  hl::MouseMove(0, 0);
  hl::KeyPress(VK_UP);
  // Unpausing turns key repeat on, as inRepeat shows.
  hs->SetPause(0);
  EXPECT_EQ(hs->paused, 0);
  EXPECT_EQ(controls->inRepeat, 1);
  // The key held while the dialog closed was discarded with the rest.
  Step(*hs);
  EXPECT_EQ(hs->highlighted, 0);
  // Pressed again and held, a menu key now acts every frame.
  hl::KeyRelease(VK_UP);
  hl::KeyPress(VK_UP);
  Step(*hs);
  EXPECT_EQ(hs->highlighted, 4);
  Step(*hs);
  EXPECT_EQ(hs->highlighted, 3);
}

}  // namespace
