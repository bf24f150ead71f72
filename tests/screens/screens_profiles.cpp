// The profile screens, the play menu, the ship-unlock screen, the score
// screens and the help pages. The delete confirmation and the
// invalid-credentials dialog over these screens are rows of screens_dialogs.cpp.
#include <memory>

#include "game/TGameStateMenuHelp.h"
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

// The kit's sample profile with 137 pods, four ships to fly and a stored
// login; beside it in the folder a new profile "amy".
std::shared_ptr<TProfile> Pilot(ScreenKit& k) {
  // Creates a second profile through the registry; the returned handle is dropped at once.
  TProfile::Create("amy", k.registry);
  // The kit's own profile is changed in place, so every screen built after this call that reads
  // k.profile sees these values too.
  auto p = k.profile;
  p->setPods(137);
  p->setShips("11000x010010");
  p->setUser("pilot");
  p->setPassword("secret");
  // Written before any screen is built: the profile list and the profile screen are given no
  // profile object, only the registry or a file name.
  p->WriteConfigFile();
  return p;
}

// Help opens on page 1, so page n takes n - 1 calls to NextPage; page 3, for example, turns twice
// and page 1 not at all.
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
       // The cast is unchecked, so the first option of the new-profile screen must stay a text
       // input for this to hold.
       std::static_pointer_cast<TMenuItemTextInput>(s->options[0])->text = "rookie";
       return Stack{s};
     }},
    {"profile",
     [](ScreenKit& k) {
       auto p = Pilot(k);
       // Only the file name is passed, so this screen gets its values from what Pilot wrote.
       return Stack{TGameStateMenuProfile::Create(7, k.controls, k.area, k.registry,
                                                  p->getFileNameOnly(), k.sounds)};
     }},
    {"play",
     [](ScreenKit& k) {
       return Stack{
           TGameStateMenuPlay::Create(4, k.controls, k.area, 3, k.registry, Pilot(k), k.sounds)};
     }},
    {"play_no_ship",
     [](ScreenKit& k) {
       auto p = Pilot(k);
       // Set after Pilot wrote the file, so only this object has no ship; the file on disk keeps
       // the four.
       p->setShips("00000x000000");
       return Stack{TGameStateMenuPlay::Create(4, k.controls, k.area, 0, k.registry, p, k.sounds)};
     }},
    {"ship_unlock",
     [](ScreenKit& k) {
       return Stack{TGameStateMenuShipUnlock::Create(11, k.controls, k.area, k.registry, Pilot(k),
                                                     k.sounds)};
     }},
    {"send_score",
     [](ScreenKit& k) {
       return Stack{TGameStateMenuSendScore::Create(13, k.controls, k.area, k.registry, Pilot(k),
                                                    k.sounds, 12345)};
     }},
    {"highscore_settings",
     [](ScreenKit& k) {
       return Stack{TGameStateMenuProfileHighscoreSettings::Create(8, k.controls, k.area,
                                                                   k.registry, Pilot(k), k.sounds)};
     }},
    {"help_page1", [](ScreenKit& k) { return Stack{HelpOnPage(k, 1)}; }},
    {"help_page2", [](ScreenKit& k) { return Stack{HelpOnPage(k, 2)}; }},
    {"help_page3", [](ScreenKit& k) { return Stack{HelpOnPage(k, 3)}; }},
});

}  // namespace
