#include "game/TGlorboidGame.h"

#include <cstdio>

#include "game/TGameFont.h"
#include "game/TGlorboidSoundManager.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "util/TGameStateSplash.h"
#include "util/TPlayArea.h"

namespace {

std::vector<std::string> Prefixed(const std::string& prefix, std::initializer_list<const char*> names,
                                  const std::string& suffix) {
  std::vector<std::string> out;
  out.reserve(names.size());
  for (const char* n : names) out.push_back(prefix + n + suffix);
  return out;
}

// A port is 1 to 65535 written in decimal digits only.
int ParsePort(const std::string& text) {
  if (text.empty() || text.size() > 5) return 0;
  int port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    port = port * 10 + (c - '0');
  }
  return port <= 65535 ? port : 0;
}

}  // namespace

std::shared_ptr<TGlorboidGame> TGlorboidGame::Create() {
  auto game = std::make_shared<TGlorboidGame>();
  game->ReadScoreServer();
  platform::Graphics(SCREEN_WIDTH, SCREEN_HEIGHT, 32, 60);
  // Running on without a display would show nothing and never end by itself.
  if (platform::GraphicsWidth() == 0) {
    std::fprintf(stderr, "glorboidz: cannot open the %dx%d display\n", SCREEN_WIDTH, SCREEN_HEIGHT);
    return nullptr;
  }
  // After Graphics, which turns it off again.
  platform::AutoMidHandle(true);
  game->menucontrols = TController::Create(38, 40, 37, 39, 13, 0, 0);
  game->controls = game->menucontrols;
  auto soundmanager = TGlorboidSoundManager::Create(game->VolumeFX, game->VolumeMusic);
  auto area = TPlayArea::Create(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  game->InitialiseGame("Glorboid", game->controls, area, soundmanager);
  return game;
}

void TGlorboidGame::ReadScoreServer() {
  const std::string setting = platform::GetEnv(SCORE_SERVER_SETTING);
  HOST = setting;
  PORT = 80;
  const size_t colon = setting.rfind(':');
  if (colon != std::string::npos) {
    HOST = setting.substr(0, colon);
    const int port = ParsePort(setting.substr(colon + 1));
    if (port != 0) PORT = port;
  }
  if (HOST.empty()) HOST = DEFAULT_HOST;
  const std::string site = "http://" + HOST + (PORT != 80 ? ":" + std::to_string(PORT) : std::string());
  URL_HOME = site + "/";
  URL_SIGNUP = site + "/signup/";
  URL_SCORES = site + "/scores/glorboidz/";
  URL_SCORES_UNREGISTERED = site + "/scores/glorboidz/unregistered/";
}

std::vector<std::string> TGlorboidGame::LoadingLoops() {
  return {"incbin::fx/brokencircuit06.ogg", "incbin::fx/mothershipdrone.ogg", "incbin::fx/orbit01.ogg",
          "incbin::fx/telemetry02.ogg", "incbin::music/brainfluid01.ogg"};
}

std::vector<std::string> TGlorboidGame::LoadingImages() {
  return Prefixed(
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
}

std::vector<std::string> TGlorboidGame::LoadingSounds() {
  return Prefixed("incbin::fx/",
                  {"digiburst01", "digiburst02", "low_hit05", "magic_alert_03", "scifi_general08",
                   "scifi_general33", "scifi_general49", "scifi_general52", "scifi_general53",
                   "scifielectronic09", "scifielectronic32", "scifielectronic33", "scifielectronic38",
                   "sheep1", "sheep2", "sheep3", "sheep4", "sheep5", "smooth_button_click09"},
                  ".ogg");
}

void TGlorboidGame::Init() {
  TGameFont::Initialise(FONT, FONT_SIZE);
  if (platform::GetImageFont() == nullptr) {
    std::fprintf(stderr, "glorboidz: cannot open the game font %s\n", FONT.c_str());
    status = 1;
    return;
  }
  auto splash = TGameStateSplash::Create(STATE_SPLASH, controls, screen, soundmanager, LoadingImages(),
                                         LoadingSounds(), LoadingLoops());
  PushState(splash);
  Run();
}

void TGlorboidGame::ExitGame() {
  if (profile != nullptr) profile->WriteConfigFile();
  TGame::ExitGame();
}

void TGlorboidGame::setGameControls() {
  gamecontrols = TController::Create(
      static_cast<uint8_t>(profile->getKeyThrust()), static_cast<uint8_t>(profile->getKeyBrake()),
      static_cast<uint8_t>(profile->getKeyLeft()), static_cast<uint8_t>(profile->getKeyRight()),
      static_cast<uint8_t>(profile->getKeyFire()), 0, 0);
}

void TGlorboidGame::ProcessEvent(const std::shared_ptr<TGameState>& gs, int e) { InterimRoad(gs, e); }

// ---------------------------------------------------------------------------
// INTERIM ROAD, until the menu screens exist: once loading is done, the
// registry is taken over and a time-attack game replaces the loading screen,
// with the ship "Warhawk" and the default game bindings; after game over a
// new game replaces the old one. Escape quits from anywhere.
void TGlorboidGame::InterimRoad(const std::shared_ptr<TGameState>& gs, int e) {
  if (KeyEscape != 0) {
    KeyEscape = 0;
    ExitGame();
  }
  if (e != TGameState::EVENT_DONE) return;
  if (gs->id == STATE_SPLASH && resources == nullptr) {
    resources = gs->resources;
    soundmanager->Resources = resources;
    controls = menucontrols;
  }
  if (gs->id == STATE_SPLASH || gs->id == STATE_GAME) StartInterimGame();
}

// Replaces the top state (the loading screen or the finished game) by a new
// game. Until the play screen exists the loading screen stays on top, and
// keeps reporting that it is done.
void TGlorboidGame::StartInterimGame() {
  gamecontrols = TController::Create(38, 40, 37, 39, 90, 0, 0);
  TProfile table;
  table.resources = resources;
  const auto warhawk = table.getShipsAll()[10];
  (void)warhawk;
  // With the play screen:
  //   auto mode = TGameModeTimeAttack::Create(screen, resources, sound manager);
  //   controls = gamecontrols; PopState();
  //   PushState(TGameStatePlay::Create(STATE_GAME, controls, warhawk, mode, screen, resources,
  //                                    soundmanager, sheepmode));
}
// END OF THE INTERIM ROAD
// ---------------------------------------------------------------------------
