// Start-up: registers the embedded files, opens the display, makes the shared
// services and runs the loading screen.
#include <memory>
#include <string>
#include <vector>

#include "game/TController.h"
#include "game/TGameFont.h"
#include "platform/platform.h"
#include "util/TGame.h"
#include "util/TGameStateSplash.h"
#include "util/TPlayArea.h"
#include "util/TSoundManager.h"

namespace {

// Until the full application exists: take the loading screen's registry over
// when it is done, and let Escape quit.
class TStartGame : public TGame {
 public:
  void ProcessEvent(const std::shared_ptr<TGameState>& gs, int e) override {
    if (KeyEscape != 0) {
      KeyEscape = 0;
      ExitGame();
    }
    if (e == TGameState::EVENT_DONE && resources == nullptr) {
      resources = gs->resources;
      soundmanager->Resources = resources;
    }
  }
};

std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& names,
                                  const std::string& suffix) {
  std::vector<std::string> out;
  out.reserve(names.size());
  for (const auto& n : names) out.push_back(prefix + n + suffix);
  return out;
}

}  // namespace

int main() {
  platform::RegisterIncbinTable(glorboidz_embedded_files);
  platform::Graphics(800, 600, 32, 60);
  platform::AutoMidHandle(true);

  auto controls = TController::Create(38, 40, 37, 39, 13, 0, 0);
  auto soundmanager = std::make_shared<TSoundManager>();
  soundmanager->InitialiseSoundManager(8, 8, 50);
  auto screen = TPlayArea::Create(0, 0, 800, 600);

  auto game = std::make_shared<TStartGame>();
  game->InitialiseGame("Glorboid", controls, screen, soundmanager);
  TGameFont::Initialise("incbin::fonts/spacepatrol.ttf", 128);

  const std::vector<std::string> loops = {
      "incbin::fx/brokencircuit06.ogg", "incbin::fx/mothershipdrone.ogg", "incbin::fx/orbit01.ogg",
      "incbin::fx/telemetry02.ogg", "incbin::music/brainfluid01.ogg"};
  const std::vector<std::string> images = Prefixed(
      "incbin::images/",
      {"antiglorb", "areyousure", "vennixgames", "credits", "cursor", "explosion1", "explosion2",
       "explosion3", "glorb", "glorboid", "help_page1", "help_page2", "help_page3",
       "invalidcredentials", "keyerror", "logo", "menu_audiosettings", "menu_back",
       "menu_continue", "menu_controls", "menu_credits", "menu_deleteprofile", "menu_entername",
       "menu_exit", "menu_fire", "menu_forward", "menu_fx", "menu_highscores",
       "menu_highscoresettings", "menu_instructions", "menu_music", "menu_next", "menu_off",
       "menu_on", "menu_options", "menu_password", "menu_play", "menu_profiles",
       "menu_quittomenu", "menu_register", "menu_reverse", "menu_rotateleft", "menu_rotateright",
       "menu_save", "menu_select_left", "menu_select_right", "menu_selectship", "menu_sheepmode",
       "menu_sendscore", "menu_useprofile", "menu_username", "menu_visitvennixgames",
       "menu_volume", "message_allglorbedout", "message_extralife", "message_glorbedit",
       "message_glorbinghell", "message_gameover", "message_levelup", "message_timeout",
       "message_whataglorbup", "message_youglorbed", "newshipunlocked", "no", "particle",
       "player", "player_wait", "pointer", "powerpod", "profile_instruction", "sheep",
       "sheepstar", "ship_details_avenger", "ship_details_carrot", "ship_details_harrier",
       "ship_details_ispaceship", "ship_details_thegift", "ship_details_trident",
       "ship_details_ulysses", "ship_details_victory", "ship_details_vulcan",
       "ship_details_warbird", "ship_details_warhawk", "ship_details_xyzzy", "ship_avenger",
       "ship_carrot", "ship_harrier", "ship_tree", "ship_i", "ship_trident", "ship_ulysses",
       "ship_victor", "ship_vulcan", "ship_warbird", "ship_warhawk", "ship_xyzzy", "star1",
       "star2", "star3", "star4", "star5", "star6", "star7", "star8", "timer_bar",
       "timer_border", "volume_0", "volume_1", "volume_2", "volume_3", "volume_4", "volume_5",
       "volume_6", "volume_7", "volume_8", "volume_9", "volume_10", "yes"},
      ".png");
  const std::vector<std::string> sounds = Prefixed(
      "incbin::fx/",
      {"digiburst01", "digiburst02", "low_hit05", "magic_alert_03", "scifi_general08",
       "scifi_general33", "scifi_general49", "scifi_general52", "scifi_general53",
       "scifielectronic09", "scifielectronic32", "scifielectronic33", "scifielectronic38",
       "sheep1", "sheep2", "sheep3", "sheep4", "sheep5", "smooth_button_click09"},
      ".ogg");

  game->PushState(TGameStateSplash::Create(0, controls, screen, soundmanager, images, sounds, loops));
  const int result = game->Run();
  platform::EndGraphics();
  return result;
}
