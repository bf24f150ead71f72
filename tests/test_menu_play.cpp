// The play menu and the ship-unlock screen: layouts, the ship chooser over
// the profile's ships with stopping ends, the header text, the events, and
// the guards for a start index beyond the ships and for a profile with no
// ship to fly.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/TGameStateMenuPlay.h"
#include "game/TGameStateMenuShipUnlock.h"
#include "game/TProfile.h"
#include "platform/headless.h"
#include "support/screen_fixture.h"
#include "support/temp_home.h"
#include "util/TMenuItemSelect.h"

namespace hl = platform::headless;

namespace {

// The ids handed to the factories are checked to come back unchanged as each screen's id.
constexpr int ID_PLAY = 4;
constexpr int ID_UNLOCKSHIP = 11;

class PlayScreensTest : public ScreenFixture {
 protected:
  // Each test gets a new profile named bob, made after the fixture's setup so that it can use the
  // registry.
  void SetUp() override {
    ScreenFixture::SetUp();
    profile = TProfile::Create("bob", registry);
  }

  // s is the ship index the chooser starts on.
  std::shared_ptr<TGameStateMenuPlay> Play(int s) {
    return TGameStateMenuPlay::Create(ID_PLAY, controls, area, s, registry, profile, sounds);
  }
  std::shared_ptr<TGameStateMenuShipUnlock> Unlock() {
    return TGameStateMenuShipUnlock::Create(ID_UNLOCKSHIP, controls, area, registry, profile,
                                            sounds);
  }
  // The cast does not check the item's type; the tests confirm the layout with ExpectLayout before
  // they use it.
  static std::shared_ptr<TMenuItemSelect> Chooser(TGameStateMenu& menu, int i) {
    return std::static_pointer_cast<TMenuItemSelect>(menu.options[i]);
  }
  // The saved profile's path, so a test can show that a screen did not rewrite the file.
  std::string ProfileFile() const { return ProfileDir() + "profile_bob.dat"; }

  std::shared_ptr<TProfile> profile;
};

TEST_F(PlayScreensTest, PlayMenuLayoutAndEvents) {
  auto play = Play(0);
  EXPECT_EQ(play->id, ID_PLAY);
  ExpectLayout(*play, {{BUTTON, "menu_play", 140, 1},
                       {CHOOSER, "menu_selectship", 290, 0},
                       {BUTTON, "menu_profiles", 440, 101},
                       {BUTTON, "menu_back", 540, 100}});
  // Avenger, Victory and Warhawk for a new profile, in table order.
  EXPECT_EQ(Chooser(*play, 1)->values,
            (std::vector<platform::TImage>{Image("ship_details_avenger.png"),
                                           Image("ship_details_victory.png"),
                                           Image("ship_details_warhawk.png")}));
  // A wrap of 0 makes the chooser stop at its first and last ship.
  EXPECT_EQ(Chooser(*play, 1)->wrap, 0);
  // The chooser row answers 0, so Enter on it leaves the screen where it is.
  const int expected[] = {1, 0, 101, 100};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    auto fresh = Play(0);
    // Enter on the chooser chooses nothing.
    EXPECT_EQ(ActivateByKeys(*fresh, i), expected[i]);
  }
}

TEST_F(PlayScreensTest, ShipChooserStopsAtBothEnds) {
  auto play = Play(2);
  EXPECT_EQ(play->SelectedShip(), 2);
  // Down moves the highlight to the chooser so that left and right go to it; right on the last
  // ship changes nothing.
  Tap(*play, VK_DOWN);
  Tap(*play, VK_RIGHT);
  EXPECT_EQ(play->SelectedShip(), 2);
  Drawn(*play);
  EXPECT_EQ(CountDraws(Image("ship_details_warhawk.png")), 1);
  Tap(*play, VK_LEFT);
  Tap(*play, VK_LEFT);
  EXPECT_EQ(play->SelectedShip(), 0);
  Tap(*play, VK_LEFT);
  EXPECT_EQ(play->SelectedShip(), 0);
  Drawn(*play);
  EXPECT_EQ(CountDraws(Image("ship_details_avenger.png")), 1);
  EXPECT_EQ(CountDraws(Image("ship_details_warhawk.png")), 0);
}

TEST_F(PlayScreensTest, StartIndexOutsideTheShipsShowsTheLastOne) {
  // Any start index past the last ship gives index 2, the last of the three; -1 gives 0.
  for (int s : {3, 11, 1000}) {
    SCOPED_TRACE(s);
    auto play = Play(s);
    EXPECT_EQ(play->SelectedShip(), 2);
    Drawn(*play);
    EXPECT_EQ(CountDraws(Image("ship_details_warhawk.png")), 1);
  }
  EXPECT_EQ(Play(-1)->SelectedShip(), 0);
}

TEST_F(PlayScreensTest, HeaderIsNameAtSignAndPods) {
  struct Case {
    int pods;
    std::string header;
  };
  // The header is the name, a space, an at sign and the pod count, with no padding even for 12345.
  for (const Case& c : {Case{0, "bob @0"}, Case{7, "bob @7"}, Case{12345, "bob @12345"}}) {
    profile->setPods(c.pods);
    auto play = Play(0);
    Drawn(*play);
    const auto text = TextDraw(c.header);
    ASSERT_NE(text, nullptr) << c.header;
    EXPECT_EQ(text->x, 400.0f);
    EXPECT_EQ(text->y, 40.0f);
    EXPECT_EQ(text->scale_x, 0.5f);
    // The stars are drawn first and the cursor last, with the header in between.
    EXPECT_TRUE(IsStar(hl::Draws().front().image));
    EXPECT_EQ(hl::Draws().back().image, Image("cursor.png"));
  }
}

TEST_F(PlayScreensTest, ProfileWithNoSelectableShipShowsNoneAndWillNotPlay) {
  // With this ships string the chooser gets no values at all.
  profile->setShips("0000x0000000");
  profile->WriteConfigFile();
  // A snapshot of the saved file; it must match at the end, so nothing here writes the profile.
  const std::string before = Slurp(ProfileFile());
  auto play = Play(2);
  EXPECT_TRUE(Chooser(*play, 1)->values.empty());
  EXPECT_EQ(play->SelectedShip(), 0);
  Drawn(*play);
  for (const char* ship : {"avenger", "carrot", "trident", "victory", "warhawk"}) {
    EXPECT_EQ(CountDraws(Image(std::string("ship_details_") + ship + ".png")), 0) << ship;
  }
  EXPECT_EQ(Tap(*play, VK_RIGHT), TGameState::EVENT_OK);
  EXPECT_EQ(Tap(*play, VK_ENTER), TGameState::EVENT_OK);
  // A mouse click on the play button, at 400, 140, is ignored as well.
  hl::MouseMove(400, 140);
  Step(*play);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*play), TGameState::EVENT_OK);
  // The other buttons still lead away.
  EXPECT_EQ(ActivateByKeys(*play, 2), TGameState::EVENT_OPTION_1);
  EXPECT_EQ(Slurp(ProfileFile()), before);
}

TEST_F(PlayScreensTest, ShipUnlockStartsOnTheFirstLockedShip) {
  auto unlock = Unlock();
  EXPECT_EQ(unlock->id, ID_UNLOCKSHIP);
  ExpectLayout(*unlock, {{CHOOSER, "menu_selectship", 300, 0}, {BUTTON, "menu_save", 500, 1}});
  const auto chooser = Chooser(*unlock, 0);
  // The eight locked ships; the secret one is not among them.
  ASSERT_EQ(chooser->values.size(), 8u);
  EXPECT_EQ(chooser->values.front(), Image("ship_details_carrot.png"));
  EXPECT_EQ(chooser->values.back(), Image("ship_details_xyzzy.png"));
  EXPECT_EQ(unlock->SelectedShip(), 0);
  // Enter on the chooser answers EVENT_OK.
  EXPECT_EQ(Tap(*unlock, VK_ENTER), TGameState::EVENT_OK);
  // No wrap at the first ship.
  Tap(*unlock, VK_LEFT);
  EXPECT_EQ(unlock->SelectedShip(), 0);
  // Right moves to the second locked ship; down then Enter on save gives EVENT_DONE with index 1
  // kept.
  Tap(*unlock, VK_RIGHT);
  EXPECT_EQ(Tap(*unlock, VK_DOWN), TGameState::EVENT_OK);
  EXPECT_EQ(Tap(*unlock, VK_ENTER), TGameState::EVENT_DONE);
  EXPECT_EQ(unlock->SelectedShip(), 1);
}

TEST_F(PlayScreensTest, ShipUnlockDrawsNameAndMessage) {
  auto unlock = Unlock();
  Drawn(*unlock);
  EXPECT_TRUE(IsStar(hl::Draws().front().image));
  const auto name = TextDraw("bob");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->x, 400.0f);
  EXPECT_EQ(name->y, 40.0f);
  // The unlock message is drawn below the name, at 400, 140, at full alpha.
  const auto message = FirstDrawOf(Image("newshipunlocked.png"));
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->x, 400.0f);
  EXPECT_EQ(message->y, 140.0f);
  EXPECT_EQ(message->alpha, 1.0f);
  EXPECT_EQ(CountDraws(Image("ship_details_carrot.png")), 1);
}

}  // namespace
