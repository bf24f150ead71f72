// The main menu (also with the mouse on its hidden spot, and under the
// sheep-mode dialog) and the credits.
#include "game/TGameStateMenuCredits.h"
#include "game/TGameStateMenuMain.h"
#include "game/TGameStateMenuSheepMode.h"
#include "screens/screen_table.h"

namespace {

std::shared_ptr<TGameStateMenuMain> Main(ScreenKit& k) {
  return TGameStateMenuMain::Create(3, k.controls, k.area, k.registry, k.sounds);
}

ScreenRows rows({
    {"menu_main", [](ScreenKit& k) { return Stack{Main(k)}; }},
    // Ten frames into the star's fade.
    {"menu_main_hotspot", [](ScreenKit& k) { return Stack{Main(k)}; }, 10, 475, 30},
    {"menu_main_sheepmode",
     [](ScreenKit& k) {
       auto m = Main(k);
       m->SetPause(1);
       return Stack{m, TGameStateMenuSheepMode::Create(21, k.controls, k.area, k.registry, k.sounds)};
     }},
    {"menu_credits",
     [](ScreenKit& k) {
       return Stack{TGameStateMenuCredits::Create(18, k.controls, k.area, k.registry, k.sounds)};
     }},
});

}  // namespace
