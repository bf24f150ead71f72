/*
 * Runs the game at the top level: it reads the score server setting, opens the display, builds the
 * menu controller, sound manager and play area, and starts a splash state that loads the listed
 * images, sounds and loops. From then on, each event a screen reports goes through ProcessEvent.
 * EscapeRule may first turn a pending Escape press into a pause or back event, then Transition
 * finds the screen-id and event pair as one switch row and pops and pushes screens. The members
 * profile, controls, lastscore, lastpods, SelectedShip and sheepmode carry state between rows. A
 * finished game with a score runs SendScore, then CheckPods, which adds the pods and picks the
 * next screen.
 */
#include "game/TGlorboidGame.h"

#include <cstdio>

#include <algorithm>

#include "game/TGameFont.h"
#include "game/TGameModeTimeAttack.h"
#include "game/TGameStateMenuCheck.h"
#include "game/TGameStateMenuCredits.h"
#include "game/TGameStateMenuHelp.h"
#include "game/TGameStateMenuInvalidCredentials.h"
#include "game/TGameStateMenuKeyError.h"
#include "game/TGameStateMenuMain.h"
#include "game/TGameStateMenuNewProfile.h"
#include "game/TGameStateMenuPause.h"
#include "game/TGameStateMenuPlay.h"
#include "game/TGameStateMenuProfile.h"
#include "game/TGameStateMenuProfileAudioSettings.h"
#include "game/TGameStateMenuProfileEditControls.h"
#include "game/TGameStateMenuProfileHighscoreSettings.h"
#include "game/TGameStateMenuProfileList.h"
#include "game/TGameStateMenuSendScore.h"
#include "game/TGameStateMenuSheepMode.h"
#include "game/TGameStateMenuShipUnlock.h"
#include "game/TGameStatePlay.h"
#include "game/TGlorboidSoundManager.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/system.h"
#include "platform/text.h"
#include "util/TEncrypt.h"
#include "util/TGameStateSplash.h"
#include "util/TPlayArea.h"
#include "util/TWeb.h"

namespace {

// Keeps the order of names and joins each as prefix, name, suffix, so "incbin::fx/" with "sheep1"
// and ".ogg" gives "incbin::fx/sheep1.ogg". An empty list gives an empty vector.
std::vector<std::string> Prefixed(const std::string& prefix, std::initializer_list<const char*> names,
                                  const std::string& suffix) {
  std::vector<std::string> out;
  out.reserve(names.size());
  for (const char* n : names) out.push_back(prefix + n + suffix);
  return out;
}

// A port is 1 to 65535 written in decimal digits only.
int ParsePort(const std::string& text) {
  // Returns 0 for any text it rejects, and callers read 0 as "keep the default". The length check
  // runs before the loop, so the value stays at most 99999 and cannot overflow an int. For
  // example, "8080" gives 8080, while "70000", "8a", "" and "0" all give 0.
  if (text.empty() || text.size() > 5) return 0;
  int port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    port = port * 10 + (c - '0');
  }
  return port <= 65535 ? port : 0;
}

}  // namespace

// The caller must check for nullptr, which means no display. ReadScoreServer runs first, so HOST,
// PORT and the URLs are set before any screen can use them.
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
  // Both fields now point to one controller object. Later rows move controls between it and
  // gamecontrols.
  game->controls = game->menucontrols;
  // These volumes come from the game's own fields. ShowPlayMenu replaces them with the profile's
  // volumes once a profile is chosen.
  auto soundmanager = TGlorboidSoundManager::Create(game->VolumeFX, game->VolumeMusic);
  auto area = TPlayArea::Create(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
  game->InitialiseGame("Glorboid", game->controls, area, soundmanager);
  return game;
}

// The setting is split at its last colon. "host:8080" gives host "host" and port 8080. "host:abc"
// keeps port 80. "host" has no colon, so the whole text is the host. ":9000" leaves an empty host,
// which becomes DEFAULT_HOST on port 9000.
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

// These are passed to the splash screen as its looping sounds, in this order.
std::vector<std::string> TGlorboidGame::LoadingLoops() {
  return {"incbin::fx/brokencircuit06.ogg", "incbin::fx/mothershipdrone.ogg", "incbin::fx/orbit01.ogg",
          "incbin::fx/telemetry02.ogg", "incbin::music/brainfluid01.ogg"};
}

// Each name becomes "incbin::images/<name>.png". All of them are handed to the splash screen for
// loading.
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

// Each name becomes "incbin::fx/<name>.ogg", the one-shot effects the splash screen loads.
std::vector<std::string> TGlorboidGame::LoadingSounds() {
  return Prefixed("incbin::fx/",
                  {"digiburst01", "digiburst02", "low_hit05", "magic_alert_03", "scifi_general08",
                   "scifi_general33", "scifi_general49", "scifi_general52", "scifi_general53",
                   "scifielectronic09", "scifielectronic32", "scifielectronic33", "scifielectronic38",
                   "sheep1", "sheep2", "sheep3", "sheep4", "sheep5", "smooth_button_click09"},
                  ".ogg");
}

// Without the image font, status is set to 1 and Init returns before any state is pushed or Run is
// called. Otherwise the splash screen is the first and only state when Run starts.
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
  // The current profile is written before the base class exits, so in-memory changes such as the
  // user name or the show-help flag reach the file.
  if (profile != nullptr) profile->WriteConfigFile();
  TGame::ExitGame();
}

// Needs a non-null profile. Each key value is narrowed to uint8_t, so a value above 255 wraps.
// This builds a new controller but does not switch controls to it; GameStart and the pause-back
// row do that.
void TGlorboidGame::setGameControls() {
  gamecontrols = TController::Create(
      static_cast<uint8_t>(profile->getKeyThrust()), static_cast<uint8_t>(profile->getKeyBrake()),
      static_cast<uint8_t>(profile->getKeyLeft()), static_cast<uint8_t>(profile->getKeyRight()),
      static_cast<uint8_t>(profile->getKeyFire()), 0, 0);
}

// --- screen transitions ------------------------------------------------------

namespace {

// One key per row of the transition table: the screen's id and its event.
constexpr int Row(uint8_t state, uint8_t event) { return state << 8 | event; }

// Returns null when gs is null or is a screen of another type, and every caller checks for that.
template <typename T>
std::shared_ptr<T> As(const std::shared_ptr<TGameState>& gs) {
  return std::dynamic_pointer_cast<T>(gs);
}

}  // namespace

void TGlorboidGame::ProcessEvent(const std::shared_ptr<TGameState>& gs, int e) {
  // A null screen is ignored. When the Escape rule leaves EVENT_OK, there is nothing to route and
  // Transition is skipped.
  if (gs == nullptr) return;
  e = EscapeRule(gs, e);
  if (e == TGameState::EVENT_OK) return;
  Transition(gs, e);
}

// One Escape press is taken by the first state whose rule matches; clearing
// the latch keeps the states later in the pass from seeing it.
int TGlorboidGame::EscapeRule(const std::shared_ptr<TGameState>& gs, int e) {
  // KeyEscape is zero when no press is waiting, and then the event passes through unchanged.
  if (KeyEscape == 0) return e;
  switch (gs->id) {
    case STATE_SPLASH:
    case STATE_MENU_MAIN:
      // The screen's own event of this frame is still handled.
      KeyEscape = 0;
      ExitGame();
      return e;
    case STATE_GAME:
      // The game pauses on Escape only when it is the only stacked state. With a pause screen
      // above it, the press is left for that screen's own rule.
      if (states.size() != 1) return e;
      KeyEscape = 0;
      return TGameState::EVENT_PAUSE;
    // These dialogs go back on Escape at any stack depth, because they are always stacked over
    // another screen.
    case STATE_GAME_PAUSE:
    case STATE_MENU_INVALIDCREDENTIALS:
    case STATE_MENU_KEYERROR:
      KeyEscape = 0;
      return TGameState::EVENT_BACK;
    default:
      // Any other screen takes Escape as back only when it is alone on the stack.
      if (states.size() != 1) return e;
      KeyEscape = 0;
      return TGameState::EVENT_BACK;
  }
}

void TGlorboidGame::Transition(const std::shared_ptr<TGameState>& gs, int e) {
  // This is null when the sound manager is another type, so each use below is guarded.
  auto* sounds = dynamic_cast<TGlorboidSoundManager*>(soundmanager.get());
  using S = TGameState;
  switch (Row(gs->id, static_cast<uint8_t>(e))) {
    case Row(STATE_SPLASH, S::EVENT_DONE):
      // The splash screen's loaded resources become the game's resources and the sound manager's.
      // This must happen before OpenMainMenu, which passes resources on.
      resources = gs->resources;
      soundmanager->Resources = resources;
      controls = menucontrols;
      PopState();
      OpenMainMenu();
      break;

    // The play screen stays on the stack, paused, under the pause menu. Menu keys drive that menu.
    case Row(STATE_GAME, S::EVENT_PAUSE):
      if (auto play = As<TGameStatePlay>(gs)) play->SetPause(1);
      controls = menucontrols;
      PushState(TGameStateMenuPause::Create(STATE_GAME_PAUSE, controls, screen, resources, soundmanager));
      break;
    // Score and pods are copied while the play screen still exists. With a zero score, the play
    // screen is popped straight back to the main menu, so CheckPods does not run and no pods are
    // added.
    case Row(STATE_GAME, S::EVENT_DONE): {
      auto play = As<TGameStatePlay>(gs);
      if (play == nullptr) break;
      controls = menucontrols;
      lastscore = play->getScore();
      lastpods = play->getPowerPods();
      if (lastscore > 0) {
        // A profile with both a user and a password sends at once, and the play screen stays on
        // the stack until CheckPods or SendScore pops it.
        if (profile != nullptr && !profile->getUser().empty() && !profile->getPassword().empty()) {
          SendScore(0);
        } else {
          PopState();
          PushState(TGameStateMenuSendScore::Create(STATE_MENU_SENDSCORE, controls, screen, resources, profile,
                                                    soundmanager, lastscore));
        }
      } else {
        PopState();
        if (sounds != nullptr) sounds->StopGameSounds();
        OpenMainMenu();
      }
      break;
    }

    // Pops the pause menu, restores the game keys and unpauses the play screen left below it.
    case Row(STATE_GAME_PAUSE, S::EVENT_BACK):
      PopState();
      controls = gamecontrols;
      if (auto play = As<TGameStatePlay>(states.empty() ? nullptr : states.back())) play->SetPause(0);
      break;
    case Row(STATE_GAME_PAUSE, S::EVENT_DONE):
      // The play goes too, with its score and pods.
      PopState();
      PopState();
      controls = menucontrols;
      if (sounds != nullptr) sounds->StopGameSounds();
      OpenMainMenu();
      break;

    // ShowPlayMenu pops the main menu itself before it pushes the next screen.
    case Row(STATE_MENU_MAIN, S::EVENT_OPTION_1):
      ShowPlayMenu();
      break;
    case Row(STATE_MENU_MAIN, S::EVENT_OPTION_2):
      // With no profile, or a profile that has a password, the scores page opens. A profile
      // without a password gets the unregistered page. The main menu stays open.
      platform::OpenURL(profile == nullptr || !profile->getPassword().empty() ? URL_SCORES
                                                                               : URL_SCORES_UNREGISTERED);
      break;
    case Row(STATE_MENU_MAIN, S::EVENT_OPTION_3):
      PopState();
      PushState(TGameStateMenuHelp::Create(STATE_MENU_HELP, controls, screen, resources, soundmanager));
      break;
    case Row(STATE_MENU_MAIN, S::EVENT_OPTION_4):
      PopState();
      PushState(TGameStateMenuCredits::Create(STATE_MENU_CREDITS, controls, screen, resources, soundmanager));
      break;
    case Row(STATE_MENU_MAIN, S::EVENT_OPTION_5):
      // The main menu stays paused underneath while the sheep mode dialog is shown.
      if (auto menu = As<TGameStateMenuMain>(gs)) menu->SetPause(1);
      PushState(TGameStateMenuSheepMode::Create(STATE_MENU_SHEEPMODE, controls, screen, resources, soundmanager));
      break;

    // A play menu is pushed only when a profile exists (see ShowPlayMenu), so profile is non-null
    // here. The screen is already popped, so GameStart runs without a second pop and uses gs only
    // for its screen, resources and sound manager.
    case Row(STATE_MENU_PLAY, S::EVENT_DONE): {
      auto menu = As<TGameStateMenuPlay>(gs);
      if (sounds != nullptr) sounds->StopMenuMusic();
      PopState();
      if (menu != nullptr) SelectedShip = menu->SelectedShip();
      if (profile->getShowHelp() != 0) {
        PushState(TGameStateMenuHelp::Create(STATE_MENU_HELP_FIRST, controls, screen, resources, soundmanager));
      } else {
        GameStart(gs, false);
      }
      break;
    }
    case Row(STATE_MENU_PLAY, S::EVENT_OPTION_1):
      PopState();
      OpenProfileList();
      break;
    case Row(STATE_MENU_PLAY, S::EVENT_BACK):
      PopState();
      OpenMainMenu();
      break;

    // On an empty name AdoptNewProfile returns false, and the entry screen stays.
    case Row(STATE_MENU_NEWPROFILE, S::EVENT_DONE):
      if (AdoptNewProfile(gs)) ShowPlayMenu();
      break;
    case Row(STATE_MENU_NEWPROFILE, S::EVENT_BACK):
      PopState();
      OpenMainMenu();
      break;

    // The four options stand for list slots, and the event value itself picks the slot. An
    // existing profile file opens its profile screen, and the NEW_PROFILE marker opens the
    // add-profile screen.
    case Row(STATE_MENU_PROFILELIST, S::EVENT_OPTION_1):
    case Row(STATE_MENU_PROFILELIST, S::EVENT_OPTION_2):
    case Row(STATE_MENU_PROFILELIST, S::EVENT_OPTION_3):
    case Row(STATE_MENU_PROFILELIST, S::EVENT_OPTION_4): {
      auto list = As<TGameStateMenuProfileList>(gs);
      if (list == nullptr) break;
      const std::string p = list->SelectedProfile(static_cast<uint8_t>(e));
      PopState();
      if (TProfile::IsProfile(p) != 0) {
        PushState(TGameStateMenuProfile::Create(STATE_MENU_PROFILE, controls, screen, resources, p, soundmanager));
      } else if (p == TGameStateMenuProfileList::NEW_PROFILE) {
        PushState(TGameStateMenuNewProfile::Create(STATE_MENU_ADDPROFILE, controls, screen, resources, soundmanager));
      }
      break;
    }
    case Row(STATE_MENU_PROFILELIST, S::EVENT_BACK):
      ShowPlayMenu();
      break;

    // The shown profile object becomes the current one and rebuilds the game keys. ShowPlayMenu
    // then pops the profile screen.
    case Row(STATE_MENU_PROFILE, S::EVENT_OPTION_1):
      if (auto shown = As<TGameStateMenuProfile>(gs)) {
        profile = shown->Profile;
        setGameControls();
        ShowPlayMenu();
      }
      break;
    // The options 2 to 4 below each swap the profile screen for an editor that works on the same
    // profile object.
    case Row(STATE_MENU_PROFILE, S::EVENT_OPTION_2):
      if (auto shown = As<TGameStateMenuProfile>(gs)) {
        PopState();
        PushState(TGameStateMenuProfileHighscoreSettings::Create(STATE_MENU_PROFILEHIGHSCORESETTINGS, controls,
                                                                 screen, resources, shown->Profile, soundmanager));
      }
      break;
    case Row(STATE_MENU_PROFILE, S::EVENT_OPTION_3):
      if (auto shown = As<TGameStateMenuProfile>(gs)) {
        PopState();
        PushState(TGameStateMenuProfileAudioSettings::Create(STATE_MENU_PROFILEAUDIOSETTINGS, controls, screen,
                                                             resources, shown->Profile, soundmanager));
      }
      break;
    case Row(STATE_MENU_PROFILE, S::EVENT_OPTION_4):
      if (auto shown = As<TGameStateMenuProfile>(gs)) {
        PopState();
        PushState(TGameStateMenuProfileEditControls::Create(STATE_MENU_PROFILEEDITCONTROLS, controls, screen,
                                                            resources, shown->Profile, soundmanager));
      }
      break;
    case Row(STATE_MENU_PROFILE, S::EVENT_OPTION_5):
      // Deleting asks for a confirmation first, stacked over the paused profile screen.
      if (auto shown = As<TGameStateMenuProfile>(gs)) shown->setPause(1);
      PushState(TGameStateMenuCheck::Create(STATE_DIALOG_PROFILEDELETECHECK, controls, screen, resources,
                                            soundmanager));
      break;
    case Row(STATE_MENU_PROFILE, S::EVENT_BACK):
      PopState();
      OpenProfileList();
      break;

    case Row(STATE_MENU_PROFILEHIGHSCORESETTINGS, S::EVENT_OPTION_1):
      // The sign-up page opens and the settings screen stays.
      platform::OpenURL(URL_SIGNUP);
      break;
    case Row(STATE_MENU_PROFILEHIGHSCORESETTINGS, S::EVENT_DONE):
      if (auto settings = As<TGameStateMenuProfileHighscoreSettings>(gs)) {
        // On failure TestLogon stacks its own error dialog, so only a successful logon leaves for
        // the profile screen.
        if (TestLogon(gs) != 0) BackToProfileScreen(settings->Profile);
      }
      break;
    case Row(STATE_MENU_PROFILEHIGHSCORESETTINGS, S::EVENT_BACK):
      if (auto settings = As<TGameStateMenuProfileHighscoreSettings>(gs)) BackToProfileScreen(settings->Profile);
      break;

    case Row(STATE_MENU_PROFILEAUDIOSETTINGS, S::EVENT_DONE):
      if (auto audio = As<TGameStateMenuProfileAudioSettings>(gs)) {
        // The values are read before the save. The sound manager changes only when the edited
        // profile is the current one; otherwise only the file is written.
        const int music = audio->getMusic();
        const int fx = audio->getFX();
        const bool current = SameNameSave(audio->Profile, [&](TProfile& p) {
          p.setVolumeMusic(music);
          p.setVolumeFX(fx);
        });
        if (current) {
          soundmanager->SetVolumeFX(profile->getVolumeFX());
          soundmanager->SetVolumeMusic(profile->getVolumeMusic());
        }
        BackToProfileScreen(audio->Profile);
      }
      break;
    case Row(STATE_MENU_PROFILEAUDIOSETTINGS, S::EVENT_BACK):
      if (auto audio = As<TGameStateMenuProfileAudioSettings>(gs)) BackToProfileScreen(audio->Profile);
      break;

    case Row(STATE_DIALOG_PROFILEDELETECHECK, S::EVENT_DONE): {
      // After the dialog is popped, the profile screen below names the profile to delete. If it is
      // the current profile, profile is cleared first, so nothing keeps using the deleted one.
      // Then the profile screen goes and the list opens.
      PopState();
      auto below = As<TGameStateMenuProfile>(states.empty() ? nullptr : states.back());
      if (below == nullptr) break;
      if (profile != nullptr && below->Profile->file == profile->file) profile = nullptr;
      below->Profile->DeleteConfigFile();
      PopState();
      OpenProfileList();
      break;
    }
    case Row(STATE_DIALOG_PROFILEDELETECHECK, S::EVENT_BACK):
      PopState();
      if (auto below = As<TGameStateMenuProfile>(states.empty() ? nullptr : states.back())) below->setPause(0);
      break;

    case Row(STATE_MENU_UNLOCKSHIP, S::EVENT_DONE):
      // This screen comes only from CheckPods, which already used a non-null profile.
      if (auto unlock = As<TGameStateMenuShipUnlock>(gs)) {
        if (sounds != nullptr) sounds->StopGameSounds();
        profile->UnlockShip(unlock->SelectedShip());
        PopState();
        OpenMainMenu();
      }
      break;

    case Row(STATE_MENU_ADDPROFILE, S::EVENT_DONE):
      if (AdoptNewProfile(gs)) {
        PopState();
        OpenProfileList();
      }
      break;
    case Row(STATE_MENU_ADDPROFILE, S::EVENT_BACK):
      PopState();
      OpenProfileList();
      break;

    case Row(STATE_MENU_SENDSCORE, S::EVENT_DONE): {
      auto send = As<TGameStateMenuSendScore>(gs);
      // An empty name leaves the screen up. Otherwise SendScore runs, and CheckPods later pops
      // this screen.
      if (send == nullptr || send->getName().empty()) break;
      // In memory only: the pods' save at the end of the road writes it.
      profile->setUser(send->getName());
      SendScore(0);
      break;
    }
    // Opens the highscore settings under the game's own id, so its done and back events follow the
    // score rows below rather than the profile rows.
    case Row(STATE_MENU_SENDSCORE, S::EVENT_OPTION_1):
      PopState();
      PushState(TGameStateMenuProfileHighscoreSettings::Create(STATE_GAME_PROFILEHIGHSCORESETTINGS, controls,
                                                               screen, resources, profile, soundmanager));
      break;
    case Row(STATE_MENU_SENDSCORE, S::EVENT_BACK):
      // CheckPods' own pop then meets the empty stack.
      PopState();
      CheckPods();
      break;

    // With an empty user or password, the settings screen pauses under an error dialog. Otherwise
    // the credentials are saved and the score goes out as a new logon, which unlocks the secret
    // ship if the server answered.
    case Row(STATE_GAME_PROFILEHIGHSCORESETTINGS, S::EVENT_DONE):
      if (auto settings = As<TGameStateMenuProfileHighscoreSettings>(gs)) {
        const std::string user = settings->getUser();
        const std::string pass = settings->getPassword();
        if (user.empty() || pass.empty()) {
          settings->SetPause(1);
          PushState(TGameStateMenuInvalidCredentials::Create(STATE_MENU_INVALIDCREDENTIALS, controls, screen,
                                                             resources, soundmanager));
        } else {
          SameNameSave(settings->Profile, [&](TProfile& p) {
            p.setUser(user);
            p.setPassword(pass);
          });
          SendScore(1);
        }
      }
      break;
    // Goes back to the name entry with the same kept score.
    case Row(STATE_GAME_PROFILEHIGHSCORESETTINGS, S::EVENT_BACK):
      PopState();
      PushState(TGameStateMenuSendScore::Create(STATE_MENU_SENDSCORE, controls, screen, resources, profile,
                                                soundmanager, lastscore));
      break;

    case Row(STATE_MENU_INVALIDCREDENTIALS, S::EVENT_BACK):
      // Both settings ids can be below this dialog, and the cast matches either one.
      PopState();
      if (auto below = As<TGameStateMenuProfileHighscoreSettings>(states.empty() ? nullptr : states.back())) {
        below->SetPause(0);
      }
      break;

    // Both help screens turn pages the same way.
    case Row(STATE_MENU_HELP, S::EVENT_OPTION_1):
    case Row(STATE_MENU_HELP_FIRST, S::EVENT_OPTION_1):
      if (auto help = As<TGameStateMenuHelp>(gs)) help->NextPage();
      break;
    // Only help opened from the main menu can return there. Finishing it or skipping the
    // first-time help leads to the play menu, which pops the help screen.
    case Row(STATE_MENU_HELP, S::EVENT_OPTION_2):
      PopState();
      OpenMainMenu();
      break;
    case Row(STATE_MENU_HELP, S::EVENT_DONE):
    case Row(STATE_MENU_HELP_FIRST, S::EVENT_OPTION_2):
      ShowPlayMenu();
      break;
    case Row(STATE_MENU_HELP_FIRST, S::EVENT_DONE):
      // In memory; written with the profile's next save.
      profile->setShowHelp(0);
      // withPop is true because the help screen is still on the stack.
      GameStart(gs, true);
      break;

    case Row(STATE_MENU_CREDITS, S::EVENT_OPTION_1):
      // The home page opens and the credits screen stays.
      platform::OpenURL(URL_HOME);
      break;
    case Row(STATE_MENU_CREDITS, S::EVENT_DONE):
      PopState();
      OpenMainMenu();
      break;

    case Row(STATE_MENU_PROFILEEDITCONTROLS, S::EVENT_DONE):
      if (auto keys = As<TGameStateMenuProfileEditControls>(gs)) {
        // Keys that are not unique leave the screen paused under a key error dialog, and nothing
        // is saved.
        if (keys->UniqueKeys() != 0) {
          SameNameSave(keys->Profile, [&](TProfile& p) {
            p.setKeyThrust(keys->getForwardThrust());
            p.setKeyBrake(keys->getReverseThrust());
            p.setKeyLeft(keys->getRotateLeft());
            p.setKeyRight(keys->getRotateRight());
            p.setKeyFire(keys->getFire());
          });
          // Always from the current profile; after it deleted itself there is
          // none and the bindings stay as they are.
          if (profile != nullptr) setGameControls();
          BackToProfileScreen(keys->Profile);
        } else {
          keys->SetPause(1);
          PushState(TGameStateMenuKeyError::Create(STATE_MENU_KEYERROR, controls, screen, resources, soundmanager));
        }
      }
      break;
    case Row(STATE_MENU_PROFILEEDITCONTROLS, S::EVENT_BACK):
      if (auto keys = As<TGameStateMenuProfileEditControls>(gs)) BackToProfileScreen(keys->Profile);
      break;

    case Row(STATE_MENU_KEYERROR, S::EVENT_BACK):
      PopState();
      if (auto below = As<TGameStateMenuProfileEditControls>(states.empty() ? nullptr : states.back())) {
        below->SetPause(0);
      }
      break;

    // Option 1 turns sheep mode on and option 2 turns it off. The sheep sound confirms only the
    // switch to on.
    case Row(STATE_MENU_SHEEPMODE, S::EVENT_OPTION_1):
    case Row(STATE_MENU_SHEEPMODE, S::EVENT_OPTION_2):
      PopState();
      if (auto below = As<TGameStateMenuMain>(states.empty() ? nullptr : states.back())) below->SetPause(0);
      sheepmode = e == S::EVENT_OPTION_1 ? 1 : 0;
      if (sheepmode != 0 && sounds != nullptr) sounds->PlaySheep(TSoundManager::CHANNEL_NEW);
      break;

    default:
      // No row: nothing happens.
      break;
  }
}

// Only pushes; callers pop the screen they are leaving first.
void TGlorboidGame::OpenMainMenu() {
  PushState(TGameStateMenuMain::Create(STATE_MENU_MAIN, controls, screen, resources, soundmanager));
}

// Only pushes, like OpenMainMenu.
void TGlorboidGame::OpenProfileList() {
  PushState(TGameStateMenuProfileList::Create(STATE_MENU_PROFILELIST, controls, screen, resources, soundmanager));
}

// On an empty name it returns false and changes nothing. Otherwise it makes the new profile
// current with matching game keys, and the caller chooses the next screen.
bool TGlorboidGame::AdoptNewProfile(const std::shared_ptr<TGameState>& gs) {
  auto entry = As<TGameStateMenuNewProfile>(gs);
  if (entry == nullptr || entry->Name().empty()) return false;
  profile = TProfile::Create(entry->Name(), resources);
  setGameControls();
  return true;
}

// Pops the editor and opens a new profile screen built from the profile's file name, not from the
// edited object.
void TGlorboidGame::BackToProfileScreen(const std::shared_ptr<TProfile>& shown) {
  PopState();
  PushState(TGameStateMenuProfile::Create(STATE_MENU_PROFILE, controls, screen, resources,
                                          shown->getFileNameOnly(), soundmanager));
}

// Profiles are matched by name, not by pointer, because an editor screen may hold its own copy of
// the current profile. Changing the current object keeps the running game in step. For example,
// editing a copy named A while A is current writes the current object and returns true, and the
// copy stays unchanged.
template <typename Change>
bool TGlorboidGame::SameNameSave(const std::shared_ptr<TProfile>& copy, Change change) {
  // With no current profile (it deleted itself) the screen's copy is the
  // only one there is.
  const bool current = profile != nullptr && copy->getName() == profile->getName();
  TProfile& target = current ? *profile : *copy;
  change(target);
  target.WriteConfigFile();
  return current;
}

// Needs a profile. The range is 0 to count - 1, and a count of 0 gives 0. For example, 7 with five
// ships gives 4, and -1 gives 0.
int TGlorboidGame::ClampedShip() const {
  const int count = static_cast<int>(profile->getShipsUnlocked().size());
  return std::clamp(SelectedShip, 0, std::max(count - 1, 0));
}

void TGlorboidGame::ShowPlayMenu() {
  // With no current profile, it picks the profile file in the directory with the greatest
  // FileTime. Times 100, 300, 200 choose the 300 one. lasttime == 0 lets the first file win
  // whatever its time, and a later file with an equal time does not replace it.
  if (profile == nullptr) {
    const std::string folder = TProfile::getDirectory();
    int64_t lasttime = 0;
    std::string selected;
    for (const auto& name : platform::LoadDir(folder)) {
      if (TProfile::IsProfile(name) == 0) continue;
      const int64_t t = platform::FileTime(folder + name);
      if (t > lasttime || lasttime == 0) {
        selected = name;
        lasttime = t;
      }
    }
    if (!selected.empty()) {
      profile = TProfile::CreateFromFile(selected, resources);
      setGameControls();
    }
  }
  // Pops whichever screen called, then pushes either the new-profile screen or the play menu.
  PopState();
  if (profile == nullptr) {
    PushState(TGameStateMenuNewProfile::Create(STATE_MENU_NEWPROFILE, controls, screen, resources, soundmanager));
    return;
  }
  soundmanager->SetVolumeFX(profile->getVolumeFX());
  soundmanager->SetVolumeMusic(profile->getVolumeMusic());
  // A negative position means nothing was chosen yet, so it starts at the ship named "Warhawk". A
  // negative index from that lookup is clamped to 0 on the next line.
  if (SelectedShip < 0) SelectedShip = profile->getShipIndex("Warhawk");
  // A position kept from a profile with more ships names its last one here.
  SelectedShip = ClampedShip();
  PushState(TGameStateMenuPlay::Create(STATE_MENU_PLAY, controls, screen, SelectedShip, resources, profile,
                                       soundmanager));
}

// A new time-attack game with the game bindings and the chosen ship.
void TGlorboidGame::GameStart(const std::shared_ptr<TGameState>& gs, bool withPop) {
  auto mode = TGameModeTimeAttack::Create(gs->screen, gs->resources,
                                          std::dynamic_pointer_cast<TGlorboidSoundManager>(gs->soundmanager));
  controls = gamecontrols;
  const auto ships = profile->getShipsUnlocked();
  SelectedShip = ClampedShip();
  // A hand-edited file may leave no ship selectable; the first of the table
  // flies then rather than none.
  const auto ship = ships.empty() ? profile->getShipsAll()[0] : ships[static_cast<size_t>(SelectedShip)];
  if (withPop) PopState();
  PushState(TGameStatePlay::Create(STATE_GAME, controls, ship, mode, screen, resources, soundmanager, sheepmode));
}

// --- the score road ------------------------------------------------------------

int TGlorboidGame::TestLogon(const std::shared_ptr<TGameState>& gs) {
  auto settings = As<TGameStateMenuProfileHighscoreSettings>(gs);
  if (settings == nullptr) return 0;
  const std::string user = settings->getUser();
  const std::string pass = settings->getPassword();
  const std::vector<std::string> form = {"id", "2", "data", TEncrypt::EncryptXOR(user + "|" + pass)};
  const std::string out = TWeb::Post(AGENT, HOST, PATH_LOGIN, PORT, form);
  if (out == "1") {
    const bool current = profile != nullptr && settings->Profile->getName() == profile->getName();
    TProfile& chosen = current ? *profile : *settings->Profile;
    chosen.UnlockSecretShip(0);
    chosen.setUser(user);
    chosen.setPassword(pass);
    chosen.WriteConfigFile();
    return 1;
  }
  settings->SetPause(1);
  PushState(TGameStateMenuInvalidCredentials::Create(STATE_MENU_INVALIDCREDENTIALS, controls, screen, resources,
                                                     soundmanager));
  return 0;
}

void TGlorboidGame::SendScore(uint8_t newlogon) {
  // The payload is score|pods|ship DBId|1|user|password. With score 1200, 3 pods and DBId 5, it
  // starts "1200|3|5|1|". With no unlocked ship, DBId 0 is sent.
  const auto ships = profile->getShipsUnlocked();
  const int dbid = ships.empty() ? 0 : ships[static_cast<size_t>(ClampedShip())]->DBId;
  const std::string payload = std::to_string(lastscore) + "|" + std::to_string(lastpods) + "|" +
                              std::to_string(dbid) + "|1|" + profile->getUser() + "|" + profile->getPassword();
  const std::vector<std::string> form = {"id", "2", "data", TEncrypt::EncryptXOR(payload)};
  const std::string out = TWeb::Post(AGENT, HOST, PATH_SCORE, PORT, form);
  // A reply starting with "-1" rejects the credentials. The top screen is replaced by paused score
  // settings with an error dialog above. CheckPods is not reached, so pods are added only once a
  // send gets past this or the player backs out.
  if (platform::Left(out, 2) == "-1") {
    PopState();
    auto settings = TGameStateMenuProfileHighscoreSettings::Create(STATE_GAME_PROFILEHIGHSCORESETTINGS, controls,
                                                                   screen, resources, profile, soundmanager);
    settings->SetPause(1);
    PushState(settings);
    PushState(TGameStateMenuInvalidCredentials::Create(STATE_MENU_INVALIDCREDENTIALS, controls, screen, resources,
                                                       soundmanager));
    return;
  }
  // Every other reply counts as sent, but only a server that answered has
  // checked the new login: no connection or a broken exchange grants nothing.
  const bool answered = !out.empty() && !out.starts_with("0:");
  if (newlogon != 0 && answered) profile->UnlockSecretShip(0);
  CheckPods();
}

void TGlorboidGame::CheckPods() {
  // Pops the top screen, which is the play screen or the name-entry screen. The user name is
  // compared in lowercase, and a match sets the static flag that unlocks every ship.
  PopState();
  if (platform::Lower(profile->getUser()) == HIDDEN_USER) TProfile::allShipsUnlocked = 1;
  // When addPods returns 1, the ship unlock screen comes next. Otherwise the game sounds stop and
  // the main menu returns.
  if (profile->addPods(lastpods) == 1) {
    PushState(TGameStateMenuShipUnlock::Create(STATE_MENU_UNLOCKSHIP, controls, screen, resources, profile,
                                               soundmanager));
  } else {
    if (auto* sounds = dynamic_cast<TGlorboidSoundManager*>(soundmanager.get())) sounds->StopGameSounds();
    OpenMainMenu();
  }
}
