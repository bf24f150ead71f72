// The four dialogs and the pause overlay.
#include "game/TGameStateMenuCheck.h"
#include "game/TGameStateMenuInvalidCredentials.h"
#include "game/TGameStateMenuKeyError.h"
#include "game/TGameStateMenuPause.h"
#include "game/TGameStateMenuSheepMode.h"
#include "screens/screen_table.h"

namespace {

template <class T>
std::function<Stack(ScreenKit&)> Alone(uint8_t id) {
  return [id](ScreenKit& k) {
    return Stack{T::Create(id, k.controls, k.area, k.registry, k.sounds)};
  };
}

ScreenRows rows({
    {"dialog_check", Alone<TGameStateMenuCheck>(10)},
    {"dialog_keyerror", Alone<TGameStateMenuKeyError>(20)},
    {"dialog_invalidcredentials", Alone<TGameStateMenuInvalidCredentials>(15)},
    {"pause", Alone<TGameStateMenuPause>(2)},
});

}  // namespace
