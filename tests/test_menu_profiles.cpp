// The profile list, new-profile and profile screens: their layouts read from
// the profile folder, the events of their controls, the list's four places
// whatever the folder holds, the name entry's limits, and the profile screen
// frozen under the delete confirmation.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/TGameStateMenuNewProfile.h"
#include "game/TGameStateMenuProfile.h"
#include "game/TGameStateMenuProfileList.h"
#include "game/TProfile.h"
#include "platform/headless.h"
#include "support/screen_fixture.h"
#include "support/temp_home.h"

namespace hl = platform::headless;

namespace {

// The screen ids handed to each Create; the tests check that a screen reports the id it was given.
constexpr int ID_PROFILELIST = 6;
constexpr int ID_NEWPROFILE = 5;
constexpr int ID_PROFILE = 7;

// Each helper builds a fresh screen from the fixture's controls, area, registry and sounds, so a
// list made after PutFile sees the folder as it is at that moment.
class ProfileScreensTest : public ScreenFixture {
 protected:
  std::shared_ptr<TGameStateMenuProfileList> List() {
    return TGameStateMenuProfileList::Create(ID_PROFILELIST, controls, area, registry, sounds);
  }
  std::shared_ptr<TGameStateMenuNewProfile> NewProfile() {
    return TGameStateMenuNewProfile::Create(ID_NEWPROFILE, controls, area, registry, sounds);
  }
  std::shared_ptr<TGameStateMenuProfile> ProfileScreen(const std::string& file) {
    return TGameStateMenuProfile::Create(ID_PROFILE, controls, area, registry, file, sounds);
  }
  // The folder is made first so files can be written before any screen has read it; the name is
  // appended straight onto ProfileDir(), which is the same path the list reads.
  void PutFile(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(ProfileDir());
    Spit(ProfileDir() + name, bytes);
  }
};

// With no profile files every one of the four places shows the placeholder, and the back button
// follows below them.
TEST_F(ProfileScreensTest, EmptyFolderGivesFourNewPlacesAndBack) {
  auto list = List();
  EXPECT_EQ(list->id, ID_PROFILELIST);
  // Reading the folder makes it.
  EXPECT_TRUE(std::filesystem::is_directory(ProfileDir()));
  // Places sit 75 apart from y 200 with events counting up from 101: the third place is at 200 + 2
  // * 75 = 350 with event 103. Back is at 520 with event 100.
  ExpectLayout(*list, {{TEXT_BUTTON, "...new...", 200, 101},
                       {TEXT_BUTTON, "...new...", 275, 102},
                       {TEXT_BUTTON, "...new...", 350, 103},
                       {TEXT_BUTTON, "...new...", 425, 104},
                       {BUTTON, "menu_back", 520, 100}});
  EXPECT_EQ(list->Profiles, std::vector<std::string>(4, "...new..."));
}

// Only lower-case profile_*.dat files are listed, so readme.txt and Profile_cat.dat are skipped;
// amy comes first although bob was written first.
TEST_F(ProfileScreensTest, ListShowsProfileFilesInListingOrderAndSkipsOthers) {
  PutFile("profile_bob.dat", "");
  PutFile("readme.txt", "hello");
  PutFile("profile_amy.dat", "");
  PutFile("Profile_cat.dat", "");
  auto list = List();
  ExpectLayout(*list, {{TEXT_BUTTON, "amy", 200, 101},
                       {TEXT_BUTTON, "bob", 275, 102},
                       {TEXT_BUTTON, "...new...", 350, 103},
                       {TEXT_BUTTON, "...new...", 425, 104},
                       {BUTTON, "menu_back", 520, 100}});
  // Profiles keeps whole file names, while the button labels drop the profile_ prefix and the .dat
  // ending.
  EXPECT_EQ(list->Profiles, (std::vector<std::string>{"profile_amy.dat", "profile_bob.dat",
                                                      "...new...", "...new..."}));
  struct Case {
    int event;
    std::string file;
  };
  // Events 101 to 104 pick Profiles[event - 101]; back (100), the next number (105), 0 and 255 all
  // fall back to the placeholder.
  const Case cases[] = {{101, "profile_amy.dat"}, {102, "profile_bob.dat"}, {103, "...new..."},
                        {104, "...new..."},       {100, "...new..."},       {105, "...new..."},
                        {0, "...new..."},         {255, "...new..."}};
  for (const auto& c : cases) EXPECT_EQ(list->SelectedProfile(c.event), c.file) << c.event;
}

// An empty text between prefix and ending still counts as a profile, so it fills a place with an
// empty label.
TEST_F(ProfileScreensTest, ProfileWithEmptyNameTakesAPlace) {
  PutFile("profile_.dat", "");
  auto list = List();
  ExpectLayout(*list, {{TEXT_BUTTON, "", 200, 101},
                       {TEXT_BUTTON, "...new...", 275, 102},
                       {TEXT_BUTTON, "...new...", 350, 103},
                       {TEXT_BUTTON, "...new...", 425, 104},
                       {BUTTON, "menu_back", 520, 100}});
  EXPECT_EQ(list->SelectedProfile(101), "profile_.dat");
}

// Six files are on disk but only four places exist; building the list changes none of the six
// files.
TEST_F(ProfileScreensTest, MoreThanFourProfilesShowTheFirstFourAndLeaveTheRestOnDisk) {
  const std::vector<std::string> names = {"a", "b", "c", "d", "e", "f"};
  for (const auto& n : names) PutFile("profile_" + n + ".dat", "[pods]\r\n7\r\n");
  auto list = List();
  ExpectLayout(*list, {{TEXT_BUTTON, "a", 200, 101},
                       {TEXT_BUTTON, "b", 275, 102},
                       {TEXT_BUTTON, "c", 350, 103},
                       {TEXT_BUTTON, "d", 425, 104},
                       {BUTTON, "menu_back", 520, 100}});
  EXPECT_EQ(list->Profiles.size(), 4u);
  for (const auto& n : names)
    EXPECT_EQ(Slurp(ProfileDir() + "profile_" + n + ".dat"), "[pods]\r\n7\r\n");
}

// With one real profile, places two to four are placeholders, yet each still returns its own
// event; index 4 is the back button with 100.
TEST_F(ProfileScreensTest, ListControlsReturnTheirEvents) {
  PutFile("profile_bob.dat", "");
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto list = List();
    EXPECT_EQ(ActivateByKeys(*list, i), i < 4 ? 101 + i : 100);
  }
  // A click on the resting mouse over a place.
  auto list = List();
  // One step with the mouse resting over the second place (y 275) comes before the click, and the
  // next step returns that place's event, 102.
  hl::MouseMove(400, 275);
  Step(*list);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*list), 102);
}

// A star is drawn first and the cursor last, with the logo, items and pointers between them.
TEST_F(ProfileScreensTest, ListDrawsStarsThenLogoItemsPointersAndCursor) {
  auto list = List();
  Drawn(*list);
  const auto& d = hl::Draws();
  ASSERT_FALSE(d.empty());
  EXPECT_TRUE(IsStar(d.front().image));
  // The logo's top edge on the top of the screen (153 high).
  ASSERT_EQ(CountDraws(Image("logo.png")), 1);
  const auto logo = FirstDrawOf(Image("logo.png"));
  EXPECT_EQ(logo->x, 400.0f);
  EXPECT_EQ(logo->y, 76.0f);
  EXPECT_EQ(logo->alpha, 1.0f);
  EXPECT_EQ(CountDraws(Image("menu_back.png")), 1);
  // Two pointer images are drawn; the first is at the first place's y, since a fresh list starts
  // with the first item highlighted.
  ASSERT_EQ(CountDraws(Image("pointer.png")), 2);
  EXPECT_EQ(FirstDrawOf(Image("pointer.png"))->y, 200.0f);
  EXPECT_EQ(d.back().image, Image("cursor.png"));
  ASSERT_NE(TextDraw("...new..."), nullptr);
  EXPECT_EQ(TextDraw("...new...")->y, 200.0f);
}

// The name entry and the save button share event 1, and back is 100; the entry allows 8 characters
// and is not masked.
TEST_F(ProfileScreensTest, NewProfileLayoutAndPictures) {
  auto np = NewProfile();
  ExpectLayout(
      *np,
      {{TEXT_INPUT, "", 300, 1}, {BUTTON, "menu_save", 400, 1}, {BUTTON, "menu_back", 500, 100}});
  auto entry = std::static_pointer_cast<TMenuItemTextInput>(np->options[0]);
  EXPECT_EQ(entry->MaxChars, 8);
  EXPECT_EQ(entry->Password, 0);
  Drawn(*np);
  ASSERT_EQ(CountDraws(Image("profile_instruction.png")), 1);
  EXPECT_EQ(FirstDrawOf(Image("profile_instruction.png"))->x, 400.0f);
  EXPECT_EQ(FirstDrawOf(Image("profile_instruction.png"))->y, 200.0f);
  EXPECT_EQ(FirstDrawOf(Image("logo.png"))->y, 76.0f);
}

// Letter keys arrive as upper-case codes but the name stores them lower-case, and digits are kept.
TEST_F(ProfileScreensTest, NewProfileTakesEightCharactersAndSavesOnEnter) {
  auto np = NewProfile();
  EXPECT_EQ(np->Name(), "");
  // An empty name still answers save; the application then does nothing.
  EXPECT_EQ(Tap(*np, VK_ENTER), TGameState::EVENT_DONE);
  EXPECT_EQ(np->Name(), "");
  // All nine taps answer EVENT_OK, including the ninth letter, which is dropped at the 8-character
  // limit.
  for (int vk : {'B', '0', 'B', '1', 'Z', '9', 'X', 'Y', 'Q'}) {
    EXPECT_EQ(Tap(*np, vk), TGameState::EVENT_OK);
  }
  EXPECT_EQ(np->Name(), "b0b1z9xy");
  // Space and Shift add nothing either.
  Tap(*np, VK_BACKSPACE);
  Tap(*np, VK_SPACE);
  hl::KeyPress(VK_SHIFT);
  Tap(*np, 'K');
  hl::KeyRelease(VK_SHIFT);
  EXPECT_EQ(np->Name(), "b0b1z9xk");
  EXPECT_EQ(Tap(*np, VK_ENTER), TGameState::EVENT_DONE);
  EXPECT_EQ(np->Name(), "b0b1z9xk");
  // Index 1 is the save button, which answers the same EVENT_DONE as Enter in the entry.
  EXPECT_EQ(ActivateByKeys(*np, 1), TGameState::EVENT_DONE);
  // A fresh screen, so the key walk to the back button (index 2) starts from the first item.
  auto back = NewProfile();
  EXPECT_EQ(ActivateByKeys(*back, 2), TGameState::EVENT_BACK);
}

// The profile is loaded from the named file, and its name is the part between profile_ and .dat.
TEST_F(ProfileScreensTest, ProfileScreenReadsItsFileAndShowsTheHeader) {
  PutFile("profile_bob.dat", "[pods]\r\n42\r\n[ships]\r\n10000x010010\r\n[user]\r\n\r\n");
  auto ps = ProfileScreen("profile_bob.dat");
  EXPECT_EQ(ps->id, ID_PROFILE);
  ASSERT_NE(ps->Profile, nullptr);
  EXPECT_EQ(ps->Profile->getName(), "bob");
  // Buttons are 85 apart from y 120 with events 101 to 105, and back sits at 555 with 100.
  ExpectLayout(*ps, {{BUTTON, "menu_useprofile", 120, 101},
                     {BUTTON, "menu_highscoresettings", 205, 102},
                     {BUTTON, "menu_audiosettings", 290, 103},
                     {BUTTON, "menu_controls", 375, 104},
                     {BUTTON, "menu_deleteprofile", 460, 105},
                     {BUTTON, "menu_back", 555, 100}});
  // The pods as read when the screen was made, whatever the file says later.
  PutFile("profile_bob.dat", "[pods]\r\n7\r\n");
  Drawn(*ps);
  EXPECT_TRUE(IsStar(hl::Draws().front().image));
  // The header joins the name and the pods count read at creation ("bob @42"), centred at x 400, y
  // 40, at half scale.
  const auto header = TextDraw("bob @42");
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->x, 400.0f);
  EXPECT_EQ(header->y, 40.0f);
  EXPECT_EQ(header->scale_x, 0.5f);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    // Each index gets a fresh screen so the key walk starts from the top button.
    auto fresh = ProfileScreen("profile_bob.dat");
    EXPECT_EQ(ActivateByKeys(*fresh, i), i < 5 ? 101 + i : 100);
  }
}

// Making the screen for a file that does not exist writes that file with default sections, and the
// header then shows 0 pods.
TEST_F(ProfileScreensTest, ProfileScreenOfAMissingFileWritesTheDefaults) {
  auto ps = ProfileScreen("profile_new.dat");
  EXPECT_NE(Slurp(ProfileDir() + "profile_new.dat").find("[ships]\r\n10000x010010\r\n"),
            std::string::npos);
  Drawn(*ps);
  EXPECT_NE(TextDraw("new @0"), nullptr);
}

// Pausing stands in for the delete confirmation: the screen stops taking input but keeps drawing.
TEST_F(ProfileScreensTest, PausedProfileScreenIsFrozenButDrawn) {
  auto ps = ProfileScreen("profile_bob.dat");
  Step(*ps);
  ps->setPause(1);
  EXPECT_EQ(ps->pause, 1);
  // The star field's horizontal speed is kept so the test can show the background did not react to
  // input while paused.
  const float vx = ps->stars->vx;
  // Neither the keys, nor a hover, nor a click reach the screen.
  EXPECT_EQ(Tap(*ps, VK_DOWN), TGameState::EVENT_OK);
  EXPECT_EQ(Tap(*ps, VK_ENTER), TGameState::EVENT_OK);
  // The point (410, 290) is over the audio settings button, at y 290 with event 103.
  hl::MouseMove(410, 290);
  EXPECT_EQ(Step(*ps), TGameState::EVENT_OK);
  hl::MouseClick(1);
  EXPECT_EQ(Step(*ps), TGameState::EVENT_OK);
  // The highlight stays on the first button, the stars keep their speed, and no click or select
  // sound plays.
  EXPECT_EQ(ps->highlighted, 0);
  EXPECT_EQ(ps->stars->vx, vx);
  EXPECT_EQ(sounds->click + sounds->select, 0);
  // Key repeat is left as the menu set it.
  EXPECT_EQ(controls->inRepeat, 0);
  Drawn(*ps);
  // While paused the header and both pointers are still drawn; no file was written in this test,
  // so the pods count is 0.
  EXPECT_NE(TextDraw("bob @0"), nullptr);
  EXPECT_EQ(CountDraws(Image("pointer.png")), 2);
  // Awake again, it sees the mouse that moved while it slept: the audio
  // settings button takes the highlight and Enter activates it.
  ps->setPause(0);
  EXPECT_EQ(Tap(*ps, VK_ENTER), TGameState::EVENT_OPTION_3);
}

}  // namespace
