// The game's application object: start-up, the two sets of bindings, the
// current profile, the screen transitions with the Escape rules, and the
// score road to the online score service.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/TController.h"
#include "game/TProfile.h"
#include "util/TGame.h"
#include "util/TGameState.h"

class TGlorboidGame : public TGame {
 public:
  static constexpr int16_t SCREEN_WIDTH = 800;
  static constexpr int16_t SCREEN_HEIGHT = 600;

  static constexpr uint8_t STATE_SPLASH = 0;
  static constexpr uint8_t STATE_GAME = 1;
  static constexpr uint8_t STATE_GAME_PAUSE = 2;
  static constexpr uint8_t STATE_MENU_MAIN = 3;
  static constexpr uint8_t STATE_MENU_PLAY = 4;
  static constexpr uint8_t STATE_MENU_NEWPROFILE = 5;
  static constexpr uint8_t STATE_MENU_PROFILELIST = 6;
  static constexpr uint8_t STATE_MENU_PROFILE = 7;
  static constexpr uint8_t STATE_MENU_PROFILEHIGHSCORESETTINGS = 8;
  static constexpr uint8_t STATE_MENU_PROFILEAUDIOSETTINGS = 9;
  static constexpr uint8_t STATE_DIALOG_PROFILEDELETECHECK = 10;
  static constexpr uint8_t STATE_MENU_UNLOCKSHIP = 11;
  static constexpr uint8_t STATE_MENU_ADDPROFILE = 12;
  static constexpr uint8_t STATE_MENU_SENDSCORE = 13;
  static constexpr uint8_t STATE_GAME_PROFILEHIGHSCORESETTINGS = 14;
  static constexpr uint8_t STATE_MENU_INVALIDCREDENTIALS = 15;
  static constexpr uint8_t STATE_MENU_HELP = 16;
  static constexpr uint8_t STATE_MENU_HELP_FIRST = 17;
  static constexpr uint8_t STATE_MENU_CREDITS = 18;
  static constexpr uint8_t STATE_MENU_PROFILEEDITCONTROLS = 19;
  static constexpr uint8_t STATE_MENU_KEYERROR = 20;
  static constexpr uint8_t STATE_MENU_SHEEPMODE = 21;

  static constexpr uint8_t ID_OS = 1;
  inline static const std::string AGENT = "Glorboidz V1.0 linux";
  inline static const std::string PATH_SCORE = "/sendscore/";
  inline static const std::string PATH_LOGIN = "/sendlogin/";
  // The environment setting that names the score server as host or
  // host:port. Without it the game talks to a name that reaches nobody.
  inline static const std::string SCORE_SERVER_SETTING = "GLORBOIDZ_SCORE_SERVER";
  inline static const std::string DEFAULT_HOST = "scores.glorboidz.invalid";
  inline static const std::string FONT = "incbin::fonts/spacepatrol.ttf";
  static constexpr int FONT_SIZE = 128;
  // The score-service user name that unlocks every ship for the run.
  inline static const std::string HIDDEN_USER = "tovek";

  // The score server and the web pages on it, read from the setting when the
  // object is made.
  std::string HOST;
  int PORT = 80;
  std::string URL_HOME;
  std::string URL_SIGNUP;
  std::string URL_SCORES;
  std::string URL_SCORES_UNREGISTERED;

  // Made from the current profile's keys by setGameControls.
  std::shared_ptr<TController> gamecontrols;
  std::shared_ptr<TController> menucontrols;
  int lastscore = 0;
  int lastpods = 0;
  // A position in the current profile's unlocked ships; -1 until the first
  // play menu.
  int SelectedShip = -1;
  uint8_t SendScores = 1;
  uint8_t VolumeFX = 8;
  uint8_t VolumeMusic = 8;
  uint8_t sheepmode = 0;
  std::shared_ptr<TProfile> profile;
  // The program's exit status: 1 when start-up could not open the font.
  int status = 0;

  // Opens the display and makes the services. Null, after one line on
  // stderr, when the display cannot be opened.
  static std::shared_ptr<TGlorboidGame> Create();
  // Loads the font, pushes the loading screen and runs the frame loop until
  // the program ends. Without the font it says so and sets status 1.
  void Init() override;
  void ProcessEvent(const std::shared_ptr<TGameState>& gs, int e) override;
  // Writes the current profile, then ends the loop after this frame.
  void ExitGame() override;
  // New game bindings from the current profile's keys (low 8 bits each).
  void setGameControls();

  // What the loading screen loads, in its order.
  static std::vector<std::string> LoadingLoops();
  static std::vector<std::string> LoadingImages();
  static std::vector<std::string> LoadingSounds();

  // Reads the score-server setting ("host" or "host:port").
  void ReadScoreServer();

  // Into the play menu; without a current profile the newest profile file
  // becomes current, and with none the first-profile screen opens instead.
  // Always pops the screen that asked first.
  void ShowPlayMenu();
  // Checks the login typed on the profile's high-score settings screen with
  // the score service; 1 when accepted (stored, secret ship unlocked), else
  // 0 with the refusal dialog open over the paused screen.
  int TestLogon(const std::shared_ptr<TGameState>& gs);
  // Sends lastscore with the current profile's login; newlogon 1 when that
  // login was just entered. Removes the screen that asked.
  void SendScore(uint8_t newlogon);
  // Removes the top screen, banks lastpods and opens the ship-unlock screen
  // at a milestone, else the main menu.
  void CheckPods();

 private:
  // The Escape rule of gs's kind; answers the event to handle in its place.
  int EscapeRule(const std::shared_ptr<TGameState>& gs, int e);
  // One row of the transition table.
  void Transition(const std::shared_ptr<TGameState>& gs, int e);
  // Pops gs and opens a fresh profile screen on the file of gs's profile.
  void BackToProfileScreen(const std::shared_ptr<TProfile>& shown);
  // Applies a change to the current profile when it has the name of the
  // screen's copy, else to the copy, and writes that one. True when the
  // current profile was the one changed.
  template <typename Change>
  bool SameNameSave(const std::shared_ptr<TProfile>& copy, Change change);
  // The profile named on an entry screen becomes the current one, with its
  // keys; false when gs is no entry screen or holds no name.
  bool AdoptNewProfile(const std::shared_ptr<TGameState>& gs);
  // A position in the current profile's unlocked ships.
  int ClampedShip() const;
  // Creates the game mode and pushes the play; pop first when withPop.
  void GameStart(const std::shared_ptr<TGameState>& gs, bool withPop);
  void OpenMainMenu();
  void OpenProfileList();
};
