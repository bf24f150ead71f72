// The profile screens, the play menu, the ship-unlock screen, the score
// screens and the help pages, with sample profiles in a private home folder.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/TGameStateMenuCheck.h"
#include "game/TGameStateMenuHelp.h"
#include "game/TGameStateMenuInvalidCredentials.h"
#include "game/TGameStateMenuNewProfile.h"
#include "game/TGameStateMenuPlay.h"
#include "game/TGameStateMenuProfile.h"
#include "game/TGameStateMenuProfileHighscoreSettings.h"
#include "game/TGameStateMenuProfileList.h"
#include "game/TGameStateMenuSendScore.h"
#include "game/TGameStateMenuShipUnlock.h"
#include "game/TProfile.h"
#include "screens/screen_table.h"
#include "util/TMenuItemTextInput.h"

namespace {

// The profiles live in a folder of their own, never the user's: HOME points
// there from the first row that needs one until the program ends.
void PrivateHome() {
  static std::string home;
  if (!home.empty()) return;
  std::string pattern = (std::filesystem::temp_directory_path() / "glorboidz-screens-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  home = pattern;
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("HOMEPATH");
  std::atexit([] { std::filesystem::remove_all(home); });
}

// "pilot": 137 pods, four ships to fly, a stored login; "amy" and "bob" new.
std::shared_ptr<TProfile> Pilot(ScreenKit& k) {
  PrivateHome();
  TProfile::Create("amy", k.registry);
  TProfile::Create("bob", k.registry);
  auto p = TProfile::Create("pilot", k.registry);
  p->setPods(137);
  p->setShips("11000x010010");
  p->setUser("pilot");
  p->setPassword("secret");
  p->WriteConfigFile();
  return p;
}

std::shared_ptr<TGameStateMenuHelp> HelpOnPage(ScreenKit& k, int page) {
  auto h = TGameStateMenuHelp::Create(16, k.controls, k.area, k.registry, k.sounds);
  for (int i = 1; i < page; ++i) h->NextPage();
  return h;
}

ScreenRows rows({
    {"profile_list",
     [](ScreenKit& k) {
       Pilot(k);
       return Stack{TGameStateMenuProfileList::Create(6, k.controls, k.area, k.registry, k.sounds)};
     }},
    {"new_profile",
     [](ScreenKit& k) {
       auto s = TGameStateMenuNewProfile::Create(12, k.controls, k.area, k.registry, k.sounds);
       std::static_pointer_cast<TMenuItemTextInput>(s->options[0])->text = "rookie";
       return Stack{s};
     }},
    {"profile",
     [](ScreenKit& k) {
       Pilot(k);
       return Stack{TGameStateMenuProfile::Create(7, k.controls, k.area, k.registry, "profile_pilot.dat",
                                                  k.sounds)};
     }},
    {"profile_delete_check",
     [](ScreenKit& k) {
       Pilot(k);
       auto s = TGameStateMenuProfile::Create(7, k.controls, k.area, k.registry, "profile_pilot.dat", k.sounds);
       s->setPause(1);
       return Stack{s, TGameStateMenuCheck::Create(10, k.controls, k.area, k.registry, k.sounds)};
     }},
    {"play",
     [](ScreenKit& k) {
       return Stack{TGameStateMenuPlay::Create(4, k.controls, k.area, 3, k.registry, Pilot(k), k.sounds)};
     }},
    {"play_no_ship",
     [](ScreenKit& k) {
       auto p = Pilot(k);
       p->setShips("00000x000000");
       return Stack{TGameStateMenuPlay::Create(4, k.controls, k.area, 0, k.registry, p, k.sounds)};
     }},
    {"ship_unlock",
     [](ScreenKit& k) {
       return Stack{TGameStateMenuShipUnlock::Create(11, k.controls, k.area, k.registry, Pilot(k), k.sounds)};
     }},
    {"send_score",
     [](ScreenKit& k) {
       return Stack{
           TGameStateMenuSendScore::Create(13, k.controls, k.area, k.registry, Pilot(k), k.sounds, 12345)};
     }},
    {"highscore_settings",
     [](ScreenKit& k) {
       return Stack{TGameStateMenuProfileHighscoreSettings::Create(8, k.controls, k.area, k.registry, Pilot(k),
                                                                   k.sounds)};
     }},
    {"highscore_settings_invalid",
     [](ScreenKit& k) {
       auto s = TGameStateMenuProfileHighscoreSettings::Create(14, k.controls, k.area, k.registry, Pilot(k),
                                                              k.sounds);
       s->SetPause(1);
       return Stack{s, TGameStateMenuInvalidCredentials::Create(15, k.controls, k.area, k.registry, k.sounds)};
     }},
    {"help_page1", [](ScreenKit& k) { return Stack{HelpOnPage(k, 1)}; }},
    {"help_page2", [](ScreenKit& k) { return Stack{HelpOnPage(k, 2)}; }},
    {"help_page3", [](ScreenKit& k) { return Stack{HelpOnPage(k, 3)}; }},
});

}  // namespace
