// The audio settings and controls screens of the sample profile, the
// controls screen with a reader waiting for a key, and the key-error dialog
// over it.
#include "game/TGameStateMenuKeyError.h"
#include "game/TGameStateMenuProfileAudioSettings.h"
#include "game/TGameStateMenuProfileEditControls.h"
#include "util/TMenuItemKeyReader.h"
#include "screens/screen_table.h"

namespace {

std::shared_ptr<TGameStateMenuProfileEditControls> Keys(ScreenKit& k) {
  return TGameStateMenuProfileEditControls::Create(19, k.controls, k.area, k.registry, k.profile,
                                                   k.sounds);
}

ScreenRows rows({
    {"menu_audiosettings",
     [](ScreenKit& k) {
       return Stack{TGameStateMenuProfileAudioSettings::Create(9, k.controls, k.area, k.registry,
                                                               k.profile, k.sounds)};
     }},
    {"menu_controls", [](ScreenKit& k) { return Stack{Keys(k)}; }},
    // The fire row was chosen and waits.
    {"menu_controls_waiting",
     [](ScreenKit& k) {
       auto s = Keys(k);
       s->highlighted = 4;
       s->options[4]->setSelected(1);
       std::static_pointer_cast<TMenuItemKeyReader>(s->options[4])->read = 1;
       return Stack{s};
     }},
    {"menu_controls_keyerror",
     [](ScreenKit& k) {
       k.profile->setKeyFire(k.profile->getKeyThrust());
       auto s = Keys(k);
       s->SetPause(1);
       return Stack{s, TGameStateMenuKeyError::Create(20, k.controls, k.area, k.registry, k.sounds)};
     }},
});

}  // namespace
