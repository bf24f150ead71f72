// The screen transitions and the Escape rules on the headless backend: the
// stack before, the events of one update pass and the Escape latch, against
// the stack after, the current profile, what was written and the input in use.
#include <gtest/gtest.h>
#include <utime.h>

#include <map>

#include "game/TGameStateMenuCheck.h"
#include "game/TGameStateMenuCredits.h"
#include "game/TGameStateMenuHelp.h"
#include "game/TGameStateMenuInvalidCredentials.h"
#include "game/TGameStateMenuKeyError.h"
#include "game/TGameStateMenuMain.h"
#include "game/TGameStateMenuNewProfile.h"
#include "game/TGameStateMenuPlay.h"
#include "game/TGameStateMenuProfile.h"
#include "game/TGameStateMenuProfileAudioSettings.h"
#include "game/TGameStateMenuProfileEditControls.h"
#include "game/TGameStateMenuProfileHighscoreSettings.h"
#include "game/TGameStateMenuProfileList.h"
#include "game/TGameStateMenuSendScore.h"
#include "game/TGameStateMenuSheepMode.h"
#include "game/TGameStateMenuShipUnlock.h"
#include "game/TGameMode.h"
#include "game/TGameStatePlay.h"
#include "game/TPlayer.h"
#include "game/TShip.h"
#include "platform/files.h"
#include "support/app_fixture.h"
#include "util/TGameStateSplash.h"
#include "util/TMenuItemKeyReader.h"
#include "util/TMenuItemTextInput.h"

namespace {

using G = TGlorboidGame;
using S = TGameState;
using Stk = std::vector<int>;

}  // namespace

class TransitionTest : public AppFixture {
 protected:
  TransitionTest() : AppFixture("glorboidz_flow_") {}
  void SetUp() override {
    AppFixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    TConfigFile::beforeReplace = [] { ++saves; };
    saves = 0;
  }
  void TearDown() override {
    TConfigFile::beforeReplace = nullptr;
    AppFixture::TearDown();
  }

  // A screen of the kind the id stands for, made with the game's services;
  // the profile screens and settings screens show `shown`.
  std::shared_ptr<TGameState> Make(int id, std::shared_ptr<TProfile> shown = nullptr) {
    auto c = game->controls;
    auto pa = game->screen;
    auto r = registry;
    auto sm = game->soundmanager;
    if (shown == nullptr) shown = game->profile;
    const uint8_t i = static_cast<uint8_t>(id);
    switch (id) {
      case G::STATE_SPLASH: {
        auto splash = TGameStateSplash::Create(i, c, pa, sm, {}, {}, {});
        splash->resources = r;
        return splash;
      }
      case G::STATE_MENU_MAIN: return TGameStateMenuMain::Create(i, c, pa, r, sm);
      case G::STATE_MENU_PLAY: return TGameStateMenuPlay::Create(i, c, pa, game->SelectedShip, r, shown, sm);
      case G::STATE_MENU_NEWPROFILE:
      case G::STATE_MENU_ADDPROFILE: return TGameStateMenuNewProfile::Create(i, c, pa, r, sm);
      case G::STATE_MENU_PROFILELIST: return TGameStateMenuProfileList::Create(i, c, pa, r, sm);
      case G::STATE_MENU_PROFILE: return TGameStateMenuProfile::Create(i, c, pa, r, shown->getFileNameOnly(), sm);
      case G::STATE_MENU_PROFILEHIGHSCORESETTINGS:
      case G::STATE_GAME_PROFILEHIGHSCORESETTINGS:
        return TGameStateMenuProfileHighscoreSettings::Create(i, c, pa, r, shown, sm);
      case G::STATE_MENU_PROFILEAUDIOSETTINGS: return TGameStateMenuProfileAudioSettings::Create(i, c, pa, r, shown, sm);
      case G::STATE_DIALOG_PROFILEDELETECHECK: return TGameStateMenuCheck::Create(i, c, pa, r, sm);
      case G::STATE_MENU_UNLOCKSHIP: return TGameStateMenuShipUnlock::Create(i, c, pa, r, shown, sm);
      case G::STATE_MENU_SENDSCORE: return TGameStateMenuSendScore::Create(i, c, pa, r, shown, sm, game->lastscore);
      case G::STATE_MENU_INVALIDCREDENTIALS: return TGameStateMenuInvalidCredentials::Create(i, c, pa, r, sm);
      case G::STATE_MENU_HELP:
      case G::STATE_MENU_HELP_FIRST: return TGameStateMenuHelp::Create(i, c, pa, r, sm);
      case G::STATE_MENU_CREDITS: return TGameStateMenuCredits::Create(i, c, pa, r, sm);
      case G::STATE_MENU_PROFILEEDITCONTROLS: return TGameStateMenuProfileEditControls::Create(i, c, pa, r, shown, sm);
      case G::STATE_MENU_KEYERROR: return TGameStateMenuKeyError::Create(i, c, pa, r, sm);
      case G::STATE_MENU_SHEEPMODE: return TGameStateMenuSheepMode::Create(i, c, pa, r, sm);
      default: {
        auto plain = std::make_shared<TGameState>();
        plain->id = i;
        return plain;
      }
    }
  }

  // Replaces the stack (pushing each, bottom first).
  void Stack(std::initializer_list<std::shared_ptr<TGameState>> states) {
    game->states.clear();
    for (const auto& s : states) game->PushState(s);
  }

  // One update pass as the frame loop runs it: each state of the stack as it
  // stood when the pass began, bottom first, with the event given for its id
  // (EVENT_OK for the others).
  void Pass(std::map<int, int> events, bool escape = false) {
    game->KeyEscape = escape ? 1 : 0;
    const auto walked = game->states;
    for (const auto& s : walked) {
      const auto it = events.find(s->id);
      const int e = it == events.end() ? S::EVENT_OK : it->second;
      if (e == S::EVENT_EXIT) {
        game->ExitGame();
      } else {
        game->ProcessEvent(s, e);
      }
    }
  }

  void SetText(const std::shared_ptr<TGameState>& gs, int item, const std::string& text) {
    auto menu = std::dynamic_pointer_cast<TGameStateMenu>(gs);
    std::static_pointer_cast<TMenuItemTextInput>(menu->options[static_cast<size_t>(item)])->text = text;
  }

  void TouchAt(const std::string& file, time_t t) {
    utimbuf times{t, t};
    ASSERT_EQ(::utime(file.c_str(), &times), 0);
  }

  inline static int saves = 0;
};

TEST_F(TransitionTest, EscapeRulesByKindOfScreen) {
  UseProfile("bob");
  struct Case {
    const char* label;
    Stk before;
    std::map<int, int> events;
    Stk after;
    int done;
    int latch;  // KeyEscape after the pass
  };
  const Case cases[] = {
      {"loading screen quits", {G::STATE_SPLASH}, {}, {G::STATE_SPLASH}, 1, 0},
      {"loading done in the same frame still opens the menu",
       {G::STATE_SPLASH}, {{G::STATE_SPLASH, S::EVENT_DONE}}, {G::STATE_MENU_MAIN}, 1, 0},
      {"main menu quits", {G::STATE_MENU_MAIN}, {}, {G::STATE_MENU_MAIN}, 1, 0},
      {"main menu below the sheep dialog takes it first",
       {G::STATE_MENU_MAIN, G::STATE_MENU_SHEEPMODE}, {}, {G::STATE_MENU_MAIN, G::STATE_MENU_SHEEPMODE}, 1, 0},
      {"help alone: back, which has no row", {G::STATE_MENU_HELP}, {}, {G::STATE_MENU_HELP}, 0, 0},
      {"credits alone", {G::STATE_MENU_CREDITS}, {}, {G::STATE_MENU_CREDITS}, 0, 0},
      {"ship-unlock alone", {G::STATE_MENU_UNLOCKSHIP}, {}, {G::STATE_MENU_UNLOCKSHIP}, 0, 0},
      {"play menu alone goes back", {G::STATE_MENU_PLAY}, {}, {G::STATE_MENU_MAIN}, 0, 0},
      {"a button in the Escape frame becomes back",
       {G::STATE_MENU_PLAY}, {{G::STATE_MENU_PLAY, S::EVENT_OPTION_1}}, {G::STATE_MENU_MAIN}, 0, 0},
      {"delete dialog: nobody takes it",
       {G::STATE_MENU_PROFILE, G::STATE_DIALOG_PROFILEDELETECHECK}, {},
       {G::STATE_MENU_PROFILE, G::STATE_DIALOG_PROFILEDELETECHECK}, 0, 1},
      {"invalid credentials closes", {G::STATE_MENU_PROFILEHIGHSCORESETTINGS, G::STATE_MENU_INVALIDCREDENTIALS},
       {}, {G::STATE_MENU_PROFILEHIGHSCORESETTINGS}, 0, 0},
      {"key error closes", {G::STATE_MENU_PROFILEEDITCONTROLS, G::STATE_MENU_KEYERROR}, {},
       {G::STATE_MENU_PROFILEEDITCONTROLS}, 0, 0},
      {"profile list alone goes to the play menu", {G::STATE_MENU_PROFILELIST}, {}, {G::STATE_MENU_PLAY}, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    game->done = 0;
    game->states.clear();
    for (int id : c.before) game->PushState(Make(id));
    // The overlay's screen below is paused as the table would have done it.
    if (auto below = std::dynamic_pointer_cast<TGameStateMenuProfileHighscoreSettings>(game->states[0])) {
      below->SetPause(static_cast<uint8_t>(c.before.size() - 1));
    }
    saves = 0;
    Pass(c.events, true);
    EXPECT_EQ(this->Ids(), c.after);
    EXPECT_EQ(game->done, c.done);
    EXPECT_EQ(game->KeyEscape, c.latch);
    // Quitting saves the current profile, once.
    EXPECT_EQ(saves, c.done);
    if (c.after.size() == 1) {
      if (auto settings = TopAs<TGameStateMenuProfileHighscoreSettings>()) {
        EXPECT_EQ(settings->paused, 0);
      }
      if (auto keys = TopAs<TGameStateMenuProfileEditControls>()) {
        EXPECT_EQ(keys->paused, 0);
      }
    }
  }
}

TEST_F(TransitionTest, LoadingDoneHandsTheRegistryOver) {
  game->resources = nullptr;
  game->soundmanager->Resources = nullptr;
  auto splash = Make(G::STATE_SPLASH);
  Stack({splash});
  game->controls = nullptr;
  Pass({{G::STATE_SPLASH, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
  EXPECT_EQ(game->resources, registry);
  EXPECT_EQ(game->soundmanager->Resources, registry);
  EXPECT_EQ(game->controls, game->menucontrols);
  EXPECT_EQ(Top()->controls, game->menucontrols);
}

TEST_F(TransitionTest, MainMenuRows) {
  struct Case {
    int event;
    Stk after;
  };
  const Case cases[] = {
      {S::EVENT_OPTION_3, {G::STATE_MENU_HELP}},
      {S::EVENT_OPTION_4, {G::STATE_MENU_CREDITS}},
      {S::EVENT_OPTION_5, {G::STATE_MENU_MAIN, G::STATE_MENU_SHEEPMODE}},
      {S::EVENT_BACK, {G::STATE_MENU_MAIN}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    Stack({Make(G::STATE_MENU_MAIN)});
    Pass({{G::STATE_MENU_MAIN, c.event}});
    EXPECT_EQ(Ids(), c.after);
  }

  // The sheep dialog pauses the menu; on and off resume it.
  for (int answer : {S::EVENT_OPTION_1, S::EVENT_OPTION_2}) {
    Stack({Make(G::STATE_MENU_MAIN)});
    Pass({{G::STATE_MENU_MAIN, S::EVENT_OPTION_5}});
    auto menu = std::dynamic_pointer_cast<TGameStateMenuMain>(game->states[0]);
    EXPECT_EQ(menu->paused, 1);
    Pass({{G::STATE_MENU_SHEEPMODE, answer}});
    EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
    EXPECT_EQ(menu->paused, 0);
    EXPECT_EQ(game->sheepmode, answer == S::EVENT_OPTION_1 ? 1 : 0);
  }

  // The score tables: registered unless the profile has no password.
  Stack({Make(G::STATE_MENU_MAIN)});
  Pass({{G::STATE_MENU_MAIN, S::EVENT_OPTION_2}});
  UseProfile("bob");
  Pass({{G::STATE_MENU_MAIN, S::EVENT_OPTION_2}});
  game->profile->setPassword("pw");
  Pass({{G::STATE_MENU_MAIN, S::EVENT_OPTION_2}});
  // The pages of the credits and the sign-up button.
  Stack({Make(G::STATE_MENU_CREDITS)});
  Pass({{G::STATE_MENU_CREDITS, S::EVENT_OPTION_1}});
  Stack({Make(G::STATE_MENU_PROFILEHIGHSCORESETTINGS)});
  Pass({{G::STATE_MENU_PROFILEHIGHSCORESETTINGS, S::EVENT_OPTION_1}});
  EXPECT_EQ(platform::headless::OpenedURLs(),
            (std::vector<std::string>{game->URL_SCORES, game->URL_SCORES_UNREGISTERED, game->URL_SCORES,
                                      game->URL_HOME, game->URL_SIGNUP}));
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILEHIGHSCORESETTINGS}));
}

TEST_F(TransitionTest, FirstProfileRoadPreselectsWarhawk) {
  Stack({Make(G::STATE_MENU_MAIN)});
  Pass({{G::STATE_MENU_MAIN, S::EVENT_OPTION_1}});
  ASSERT_EQ(Ids(), (Stk{G::STATE_MENU_NEWPROFILE}));
  EXPECT_EQ(game->profile, nullptr);

  // An empty name does nothing.
  Pass({{G::STATE_MENU_NEWPROFILE, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_NEWPROFILE}));

  SetText(Top(), 0, "bob");
  Pass({{G::STATE_MENU_NEWPROFILE, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PLAY}));
  ASSERT_NE(game->profile, nullptr);
  EXPECT_EQ(game->profile->getName(), "bob");
  EXPECT_NE(Slurp(ProfileFile("bob")).find("[ships]\r\n10000x010010\r\n"), std::string::npos);
  EXPECT_EQ(game->SelectedShip, 2);
  EXPECT_EQ(TopAs<TGameStateMenuPlay>()->SelectedShip(), 2);
  ASSERT_NE(game->gamecontrols, nullptr);
  EXPECT_EQ(game->gamecontrols->defined_A, 90);
  EXPECT_EQ(game->controls, game->menucontrols);

  // Back from the first-profile screen: the main menu.
  Stack({Make(G::STATE_MENU_NEWPROFILE)});
  Pass({{G::STATE_MENU_NEWPROFILE, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
}

TEST_F(TransitionTest, PlayMenuLoadsTheNewestProfileFile) {
  struct Case {
    time_t ann, bob;
    std::string chosen;
  };
  const Case cases[] = {{1000, 2000, "bob"}, {3000, 2000, "ann"}, {5000, 5000, "ann"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    auto bob = TProfile::Create("bob", registry);
    bob->setVolumeFX(4);
    bob->WriteConfigFile();
    auto ann = TProfile::Create("ann", registry);
    ann->setVolumeFX(3);
    ann->WriteConfigFile();
    TouchAt(ProfileFile("ann"), c.ann);
    TouchAt(ProfileFile("bob"), c.bob);
    game->profile = nullptr;
    game->SelectedShip = -1;
    Stack({Make(G::STATE_MENU_MAIN)});
    Pass({{G::STATE_MENU_MAIN, S::EVENT_OPTION_1}});
    EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PLAY}));
    ASSERT_NE(game->profile, nullptr);
    EXPECT_EQ(game->profile->getName(), c.chosen);
    // Its volumes reach the sound manager.
    EXPECT_DOUBLE_EQ(game->soundmanager->VolumeFX, c.chosen == "ann" ? 0.3 : 0.4);
    EXPECT_NE(game->gamecontrols, nullptr);
  }
}

TEST_F(TransitionTest, SelectedShipIsAPositionClampedToTheUnlockedShips) {
  auto bob = UseProfile("bob");
  game->SelectedShip = 2;
  Stack({Make(G::STATE_MENU_MAIN)});
  Pass({{G::STATE_MENU_MAIN, S::EVENT_OPTION_1}});
  EXPECT_EQ(bob->getShipsUnlocked()[2]->getName(), "Warhawk");
  // A ship earlier in the table is unlocked: the same position names the next one.
  bob->UnlockShip(0);
  Stack({Make(G::STATE_MENU_MAIN)});
  Pass({{G::STATE_MENU_MAIN, S::EVENT_OPTION_1}});
  EXPECT_EQ(game->SelectedShip, 2);
  EXPECT_EQ(bob->getShipsUnlocked()[static_cast<size_t>(game->SelectedShip)]->getName(), "Victory");

  // A position beyond the profile's ships names its last one.
  game->SelectedShip = 9;
  Stack({Make(G::STATE_MENU_MAIN)});
  Pass({{G::STATE_MENU_MAIN, S::EVENT_OPTION_1}});
  EXPECT_EQ(game->SelectedShip, 3);
  EXPECT_EQ(TopAs<TGameStateMenuPlay>()->SelectedShip(), 3);

  // Play with the help still to show: the music stops, the help comes first.
  Pass({{G::STATE_MENU_PLAY, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_HELP_FIRST}));
  EXPECT_EQ(game->SelectedShip, 3);
  // The help pages before a game: next page stays, quit goes to the play menu.
  Pass({{G::STATE_MENU_HELP_FIRST, S::EVENT_OPTION_1}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_HELP_FIRST}));
  Pass({{G::STATE_MENU_HELP_FIRST, S::EVENT_OPTION_2}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PLAY}));
  Pass({{G::STATE_MENU_PLAY, S::EVENT_OPTION_1}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILELIST}));
  Pass({{G::STATE_MENU_PROFILELIST, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PLAY}));
  Pass({{G::STATE_MENU_PLAY, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
}

TEST_F(TransitionTest, HelpAndCreditsRows) {
  UseProfile("bob");
  Stack({Make(G::STATE_MENU_HELP)});
  Pass({{G::STATE_MENU_HELP, S::EVENT_OPTION_1}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_HELP}));
  Pass({{G::STATE_MENU_HELP, S::EVENT_OPTION_2}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
  Stack({Make(G::STATE_MENU_HELP)});
  Pass({{G::STATE_MENU_HELP, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PLAY}));
  Stack({Make(G::STATE_MENU_CREDITS)});
  Pass({{G::STATE_MENU_CREDITS, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
}

TEST_F(TransitionTest, ProfileListAndProfileScreenRows) {
  auto bob = UseProfile("bob");
  TProfile::Create("eve", registry);
  struct Case {
    int event;
    Stk after;
  };
  // The profile screen of eve: every button.
  const Case cases[] = {
      {S::EVENT_OPTION_2, {G::STATE_MENU_PROFILEHIGHSCORESETTINGS}},
      {S::EVENT_OPTION_3, {G::STATE_MENU_PROFILEAUDIOSETTINGS}},
      {S::EVENT_OPTION_4, {G::STATE_MENU_PROFILEEDITCONTROLS}},
      {S::EVENT_BACK, {G::STATE_MENU_PROFILELIST}},
      {S::EVENT_OPTION_5, {G::STATE_MENU_PROFILE, G::STATE_DIALOG_PROFILEDELETECHECK}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    Stack({Make(G::STATE_MENU_PROFILELIST)});
    auto list = TopAs<TGameStateMenuProfileList>();
    ASSERT_EQ(list->Profiles[1], "profile_eve.dat");
    Pass({{G::STATE_MENU_PROFILELIST, S::EVENT_OPTION_2}});
    ASSERT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILE}));
    auto shown = TopAs<TGameStateMenuProfile>();
    EXPECT_EQ(shown->Profile->getName(), "eve");
    Pass({{G::STATE_MENU_PROFILE, c.event}});
    EXPECT_EQ(Ids(), c.after);
    EXPECT_EQ(game->profile, bob);
    if (c.event == S::EVENT_OPTION_5) {
      EXPECT_EQ(shown->pause, 1);
    }
  }
  // The last case left the delete dialog open: its no resumes the screen.
  auto shown = std::dynamic_pointer_cast<TGameStateMenuProfile>(game->states[0]);
  Pass({{G::STATE_DIALOG_PROFILEDELETECHECK, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILE}));
  EXPECT_EQ(shown->pause, 0);
  // Settings screens get the profile screen's own copy.
  Pass({{G::STATE_MENU_PROFILE, S::EVENT_OPTION_3}});
  EXPECT_EQ(TopAs<TGameStateMenuProfileAudioSettings>()->Profile, shown->Profile);
  Pass({{G::STATE_MENU_PROFILEAUDIOSETTINGS, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILE}));
  EXPECT_NE(TopAs<TGameStateMenuProfile>(), shown);

  // Use profile: the screen's copy becomes current with its bindings.
  shown = TopAs<TGameStateMenuProfile>();
  shown->Profile->setKeyFire(32);
  Pass({{G::STATE_MENU_PROFILE, S::EVENT_OPTION_1}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PLAY}));
  EXPECT_EQ(game->profile, shown->Profile);
  EXPECT_EQ(game->gamecontrols->defined_A, 32);

  // "...new..." opens the add-profile screen; saving there makes it current.
  Stack({Make(G::STATE_MENU_PROFILELIST)});
  Pass({{G::STATE_MENU_PROFILELIST, S::EVENT_OPTION_3}});
  ASSERT_EQ(Ids(), (Stk{G::STATE_MENU_ADDPROFILE}));
  Pass({{G::STATE_MENU_ADDPROFILE, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_ADDPROFILE}));
  SetText(Top(), 0, "zed");
  Pass({{G::STATE_MENU_ADDPROFILE, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILELIST}));
  EXPECT_EQ(game->profile->getName(), "zed");
  EXPECT_EQ(platform::FileType(ProfileFile("zed")), 1);
  Stack({Make(G::STATE_MENU_ADDPROFILE)});
  Pass({{G::STATE_MENU_ADDPROFILE, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILELIST}));
}

TEST_F(TransitionTest, DeletingProfiles) {
  auto bob = UseProfile("bob");
  TProfile::Create("eve", registry);
  auto open_delete = [&](const std::string& name) {
    Stack({Make(G::STATE_MENU_PROFILE, TProfile::Create(name, registry))});
    Pass({{G::STATE_MENU_PROFILE, S::EVENT_OPTION_5}});
    Pass({{G::STATE_DIALOG_PROFILEDELETECHECK, S::EVENT_DONE}});
  };
  // Another profile: the current one stays.
  open_delete("eve");
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILELIST}));
  EXPECT_EQ(platform::FileType(ProfileFile("eve")), 0);
  EXPECT_EQ(game->profile, bob);

  // The current profile: none is current afterwards.
  open_delete("bob");
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILELIST}));
  EXPECT_EQ(platform::FileType(ProfileFile("bob")), 0);
  EXPECT_EQ(game->profile, nullptr);

  // Saving another profile's settings with none current saves that copy only.
  auto ann = TProfile::Create("ann", registry);
  ann->setVolumeMusic(2);
  Stack({Make(G::STATE_MENU_PROFILEAUDIOSETTINGS, ann)});
  Pass({{G::STATE_MENU_PROFILEAUDIOSETTINGS, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILE}));
  EXPECT_EQ(TProfile::Create("ann", registry)->getVolumeMusic(), 2);
  auto before = game->gamecontrols;
  Stack({Make(G::STATE_MENU_PROFILEEDITCONTROLS, ann)});
  Pass({{G::STATE_MENU_PROFILEEDITCONTROLS, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILE}));
  EXPECT_EQ(game->gamecontrols, before);
  EXPECT_EQ(game->profile, nullptr);
  // Nothing is current at quitting time: nothing is written.
  saves = 0;
  game->ExitGame();
  EXPECT_EQ(saves, 0);

  // The list's back loads the newest remaining file, or asks for a first one.
  Stack({Make(G::STATE_MENU_PROFILELIST)});
  Pass({{G::STATE_MENU_PROFILELIST, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PLAY}));
  EXPECT_EQ(game->profile->getName(), "ann");
  game->profile = nullptr;
  ::unlink(ProfileFile("ann").c_str());
  Stack({Make(G::STATE_MENU_PROFILELIST)});
  Pass({{G::STATE_MENU_PROFILELIST, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_NEWPROFILE}));
}

TEST_F(TransitionTest, AudioSettingsSaveByName) {
  auto bob = UseProfile("bob");
  TProfile::Create("eve", registry);
  struct Case {
    std::string name;
    bool current;
  };
  for (const Case& c : {Case{"bob", true}, Case{"eve", false}}) {
    SCOPED_TRACE(c.name);
    bob->setVolumeMusic(8);
    game->soundmanager->SetVolumeFX(8);
    game->soundmanager->SetVolumeMusic(8);
    auto copy = TProfile::Create(c.name, registry);
    copy->setVolumeMusic(3);
    copy->setVolumeFX(5);
    auto screen = Make(G::STATE_MENU_PROFILEAUDIOSETTINGS, copy);
    copy->setVolumeMusic(8);
    copy->setVolumeFX(8);
    Stack({screen});
    Pass({{G::STATE_MENU_PROFILEAUDIOSETTINGS, S::EVENT_DONE}});
    EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILE}));
    EXPECT_EQ(TopAs<TGameStateMenuProfile>()->Profile->getName(), c.name);
    auto stored = TProfile::Create(c.name, registry);
    EXPECT_EQ(stored->getVolumeMusic(), 3);
    EXPECT_EQ(stored->getVolumeFX(), 5);
    // The current profile object takes the values and the sound at once; a
    // copy of another profile only its file.
    EXPECT_EQ(bob->getVolumeMusic(), c.current ? 3 : 8);
    EXPECT_DOUBLE_EQ(game->soundmanager->VolumeFX, c.current ? 0.5 : 0.8);
    EXPECT_DOUBLE_EQ(game->soundmanager->VolumeMusic, c.current ? 0.3 : 0.8);
    EXPECT_EQ(copy->getVolumeMusic(), c.current ? 8 : 3);
  }
}

TEST_F(TransitionTest, ControlsSaveByNameAndAlwaysRebuildTheBindings) {
  auto bob = UseProfile("bob");
  TProfile::Create("eve", registry);
  auto eve = TProfile::Create("eve", registry);
  eve->setKeyFire(32);
  Stack({Make(G::STATE_MENU_PROFILEEDITCONTROLS, eve)});
  auto before = game->gamecontrols;
  Pass({{G::STATE_MENU_PROFILEEDITCONTROLS, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILE}));
  EXPECT_EQ(TProfile::Create("eve", registry)->getKeyFire(), 32);
  EXPECT_NE(game->gamecontrols, before);
  EXPECT_EQ(game->gamecontrols->defined_A, 90);

  // The same name: the current profile takes the keys.
  auto copy = TProfile::Create("bob", registry);
  copy->setKeyFire(17);
  Stack({Make(G::STATE_MENU_PROFILEEDITCONTROLS, copy)});
  Pass({{G::STATE_MENU_PROFILEEDITCONTROLS, S::EVENT_DONE}});
  EXPECT_EQ(bob->getKeyFire(), 17);
  EXPECT_EQ(game->gamecontrols->defined_A, 17);

  // Two actions on one key: the key-error dialog over the paused screen.
  copy->setKeyFire(37);
  auto keys = std::dynamic_pointer_cast<TGameStateMenuProfileEditControls>(
      Make(G::STATE_MENU_PROFILEEDITCONTROLS, copy));
  Stack({keys});
  Pass({{G::STATE_MENU_PROFILEEDITCONTROLS, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILEEDITCONTROLS, G::STATE_MENU_KEYERROR}));
  EXPECT_EQ(keys->paused, 1);
  EXPECT_EQ(bob->getKeyFire(), 17);
  Pass({{G::STATE_MENU_KEYERROR, S::EVENT_BACK}});
  EXPECT_EQ(keys->paused, 0);
  Pass({{G::STATE_MENU_PROFILEEDITCONTROLS, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_PROFILE}));
}

TEST_F(TransitionTest, AfterGameScreens) {
  auto bob = UseProfile("bob");
  bob->setPods(40);
  game->lastscore = 700;
  game->lastpods = 20;
  // Quit from the send-score screen banks the pods, sends nothing.
  Stack({Make(G::STATE_MENU_SENDSCORE)});
  Pass({{G::STATE_MENU_SENDSCORE, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_UNLOCKSHIP}));
  EXPECT_EQ(TProfile::Create("bob", registry)->getPods(), 60);
  // Saving the unlock screen unlocks the chosen locked ship.
  Pass({{G::STATE_MENU_UNLOCKSHIP, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
  EXPECT_EQ(TProfile::Create("bob", registry)->getShipsRaw(), "11000x010010");

  // Sending with an empty name does nothing.
  Stack({Make(G::STATE_MENU_SENDSCORE)});
  SetText(Top(), 0, "");
  Pass({{G::STATE_MENU_SENDSCORE, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_SENDSCORE}));
  // Its high-score settings button, and back to a new send-score screen.
  Pass({{G::STATE_MENU_SENDSCORE, S::EVENT_OPTION_1}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_GAME_PROFILEHIGHSCORESETTINGS}));
  EXPECT_EQ(TopAs<TGameStateMenuProfileHighscoreSettings>()->Profile, bob);
  Pass({{G::STATE_GAME_PROFILEHIGHSCORESETTINGS, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_SENDSCORE}));
  EXPECT_EQ(TopAs<TGameStateMenuSendScore>()->score, 700);
  // An empty user name or password there sends nothing.
  Pass({{G::STATE_MENU_SENDSCORE, S::EVENT_OPTION_1}});
  auto settings = TopAs<TGameStateMenuProfileHighscoreSettings>();
  SetText(settings, 1, "ann");
  Pass({{G::STATE_GAME_PROFILEHIGHSCORESETTINGS, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_GAME_PROFILEHIGHSCORESETTINGS, G::STATE_MENU_INVALIDCREDENTIALS}));
  EXPECT_EQ(settings->paused, 1);
  EXPECT_EQ(bob->getUser(), "");
  Pass({{G::STATE_MENU_INVALIDCREDENTIALS, S::EVENT_BACK}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_GAME_PROFILEHIGHSCORESETTINGS}));
  EXPECT_EQ(settings->paused, 0);

  // A complete login is saved, then sent as a new login.
  SetText(settings, 2, "pw");
  auto& s = Serve("HTTP/1.0 200 OK\r\n\r\n1");
  Pass({{G::STATE_GAME_PROFILEHIGHSCORESETTINGS, S::EVENT_DONE}});
  EXPECT_EQ(s.Fields()[4], "ann");
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
  auto stored = TProfile::Create("bob", registry);
  EXPECT_EQ(stored->getUser(), "ann");
  EXPECT_EQ(stored->getPassword(), "pw");
  EXPECT_EQ(stored->getShipsRaw(), "110001010010");
  EXPECT_EQ(stored->getPods(), 80);

  // A name typed on the send-score screen is kept in memory and sent.
  bob->setUser("");
  game->lastpods = 5;
  Stack({Make(G::STATE_MENU_SENDSCORE)});
  SetText(Top(), 0, "joe");
  auto& again = Serve("HTTP/1.0 200 OK\r\n\r\n1");
  Pass({{G::STATE_MENU_SENDSCORE, S::EVENT_DONE}});
  EXPECT_EQ(again.Fields()[4], "joe");
  EXPECT_EQ(bob->getUser(), "joe");
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
}

class PlayTransitionTest : public TransitionTest {
 protected:
  // The current profile "bob" (help already seen) and a game started from
  // the play menu.
  std::shared_ptr<TGameStatePlay> StartGame(bool login = false) {
    auto bob = UseProfile("bob");
    bob->setShowHelp(0);
    bob->setPods(10);
    if (login) {
      bob->setUser("ann");
      bob->setPassword("pw");
    }
    game->SelectedShip = 2;
    Stack({Make(G::STATE_MENU_PLAY)});
    Pass({{G::STATE_MENU_PLAY, S::EVENT_DONE}});
    return TopAs<TGameStatePlay>();
  }
  static void Finish(TGameStatePlay& play, int score, int pods) {
    play.mode->Score = score;
    play.mode->PowerPods = pods;
  }
};

TEST_F(PlayTransitionTest, GameStartsWithTheGameBindingsAndTheChosenShip) {
  auto play = StartGame();
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(Ids(), (Stk{G::STATE_GAME}));
  EXPECT_EQ(game->controls, game->gamecontrols);
  EXPECT_EQ(play->controls, game->gamecontrols);
  EXPECT_EQ(play->player->ship->getName(), "Warhawk");

  // After the help pages: the help screen goes, the game comes, and the help
  // flag changes in memory only.
  game->profile->setShowHelp(1);
  game->profile->WriteConfigFile();
  game->controls = game->menucontrols;
  Stack({Make(G::STATE_MENU_PLAY)});
  Pass({{G::STATE_MENU_PLAY, S::EVENT_DONE}});
  ASSERT_EQ(Ids(), (Stk{G::STATE_MENU_HELP_FIRST}));
  Pass({{G::STATE_MENU_HELP_FIRST, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_GAME}));
  EXPECT_EQ(game->profile->getShowHelp(), 0);
  EXPECT_EQ(TProfile::Create("bob", registry)->getShowHelp(), 1);
  EXPECT_EQ(game->controls, game->gamecontrols);
}

TEST_F(PlayTransitionTest, PauseAndItsEscape) {
  auto play = StartGame();
  ASSERT_NE(play, nullptr);
  // Escape with nothing above the play: the pause menu, with the menu bindings.
  Pass({}, true);
  EXPECT_EQ(Ids(), (Stk{G::STATE_GAME, G::STATE_GAME_PAUSE}));
  EXPECT_EQ(play->paused, 1);
  EXPECT_EQ(game->controls, game->menucontrols);
  // Escape again: the play below does not take it; the pause menu continues.
  Pass({}, true);
  EXPECT_EQ(Ids(), (Stk{G::STATE_GAME}));
  EXPECT_EQ(play->paused, 0);
  EXPECT_EQ(game->controls, game->gamecontrols);
  EXPECT_EQ(game->KeyEscape, 0);

  // Escape in the frame of the game over: the pause menu opens over it.
  Finish(*play, 500, 5);
  Pass({{G::STATE_GAME, S::EVENT_DONE}}, true);
  EXPECT_EQ(Ids(), (Stk{G::STATE_GAME, G::STATE_GAME_PAUSE}));
  // Quit to the menu: the game's score and pods are dropped.
  game->lastscore = 0;
  Pass({{G::STATE_GAME_PAUSE, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
  EXPECT_EQ(game->controls, game->menucontrols);
  EXPECT_EQ(game->lastscore, 0);
  EXPECT_EQ(TProfile::Create("bob", registry)->getPods(), 0);

  // The exit button of the pause menu ends the program, saving the profile.
  StartGame();
  Pass({}, true);
  saves = 0;
  Pass({{G::STATE_GAME_PAUSE, S::EVENT_EXIT}});
  EXPECT_EQ(game->done, 1);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(TProfile::Create("bob", registry)->getPods(), 10);
}

TEST_F(PlayTransitionTest, GameOverRoads) {
  // Score 0: straight back to the main menu; nothing banked, the hidden name
  // not looked at.
  auto play = StartGame();
  game->profile->setUser("tovek");
  Finish(*play, 0, 30);
  Pass({{G::STATE_GAME, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_MAIN}));
  EXPECT_EQ(game->controls, game->menucontrols);
  EXPECT_EQ(game->lastpods, 30);
  EXPECT_EQ(TProfile::Create("bob", registry)->getPods(), 0);
  EXPECT_EQ(TProfile::allShipsUnlocked, 0);

  // A score and no login: the send-score screen shows it.
  play = StartGame();
  Finish(*play, 1200, 7);
  Pass({{G::STATE_GAME, S::EVENT_DONE}});
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_SENDSCORE}));
  EXPECT_EQ(TopAs<TGameStateMenuSendScore>()->score, 1200);
  EXPECT_EQ(TopAs<TGameStateMenuSendScore>()->Profile, game->profile);
  EXPECT_EQ(game->lastscore, 1200);
  EXPECT_EQ(game->lastpods, 7);

  // A score and a login: sent at once, no screen in between.
  play = StartGame(true);
  Finish(*play, 900, 45);
  auto& s = Serve("HTTP/1.0 200 OK\r\n\r\n1");
  Pass({{G::STATE_GAME, S::EVENT_DONE}});
  EXPECT_EQ(s.Fields(), (std::vector<std::string>{"900", "45", "12", "1", "ann", "pw"}));
  EXPECT_EQ(Ids(), (Stk{G::STATE_MENU_UNLOCKSHIP}));
  EXPECT_EQ(TProfile::Create("bob", registry)->getPods(), 55);
}
