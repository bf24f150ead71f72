// The four dialogs and the pause overlay: the delete confirmation over the
// profile screen, the invalid-credentials dialog over the high-score
// settings, the pause menu alone (over no play). The sheep-mode and
// key-error dialogs stand over their screens in screens_main.cpp and
// screens_settings.cpp.
#include "game/TGameStateMenuCheck.h"
#include "game/TGameStateMenuInvalidCredentials.h"
#include "game/TGameStateMenuPause.h"
#include "game/TGameStateMenuProfile.h"
#include "game/TGameStateMenuProfileHighscoreSettings.h"
#include "screens/screen_table.h"

namespace {

ScreenRows rows({
    {"dialog_check",
     [](ScreenKit& k) {
       auto p = TGameStateMenuProfile::Create(7, k.controls, k.area, k.registry,
                                              k.profile->getFileNameOnly(), k.sounds);
       p->setPause(1);
       return Stack{p, TGameStateMenuCheck::Create(10, k.controls, k.area, k.registry, k.sounds)};
     }},
    {"dialog_invalidcredentials",
     [](ScreenKit& k) {
       auto h = TGameStateMenuProfileHighscoreSettings::Create(8, k.controls, k.area, k.registry,
                                                               k.profile, k.sounds);
       h->SetPause(1);
       return Stack{h, TGameStateMenuInvalidCredentials::Create(15, k.controls, k.area, k.registry,
                                                                k.sounds)};
     }},
    {"pause",
     [](ScreenKit& k) {
       return Stack{TGameStateMenuPause::Create(2, k.controls, k.area, k.registry, k.sounds)};
     }},
});

}  // namespace
