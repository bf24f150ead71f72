// Start-up and shutdown of the application object on the headless backend:
// what Create makes, what the loading screen is given, the score-server
// setting, the game bindings, the failures that end the program, and the
// profile written on every way out.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <set>

#include "game/TGlorboidGame.h"
#include "game/TGlorboidSoundManager.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "platform/resources.h"
#include "platform/text.h"
#include "support/temp_home.h"
#include "util/TGameStateSplash.h"

namespace {

// Key code that the escape test taps on the loading screen through the headless backend.
constexpr int VK_ESCAPE = 27;

// Runs f at the end of every presented frame; closes the window after
// `limit` frames so that a test that goes wrong still ends.
void EachFrame(std::function<void(int)> f, int limit = 3000) {
  platform::headless::SetFlipHook([f = std::move(f), limit](int frame) {
    f(frame);
    // The limit is checked after f has run, so f still sees the last frame before the close
    // request ends a loop that would otherwise never stop.
    if (frame >= limit) platform::headless::RequestClose();
  });
}

// A screen that returns one event on a given update.
struct ScriptedState : TGameState {
  int when = 0;
  int event = EVENT_OK;
  // The base Update runs first, so the comparison sees ticks as the base leaves it for this
  // update; every other update reports EVENT_OK.
  int Update() override {
    TGameState::Update();
    return ticks == when ? event : EVENT_OK;
  }
};

}  // namespace

class StartupTest : public TempHomeTest {
 protected:
  StartupTest() : TempHomeTest("glorboidz_startup_") {}
  void SetUp() override {
    TempHomeTest::SetUp();
    // Registered before each test so that the incbin:: names used by Create, Init and the loading
    // screen resolve; a test may register a name again afterwards to replace one file.
    platform::RegisterIncbinTable(glorboidz_embedded_files);
    ::unsetenv("GLORBOIDZ_SCORE_SERVER");
    // The hook counts each profile write; the lambda captures nothing, which is why the counter is
    // a static member rather than a field of the fixture.
    TConfigFile::beforeReplace = [] { ++saves; };
    saves = 0;
  }
  void TearDown() override {
    // Cleared before the base teardown so that no later write reaches this fixture's counter.
    TConfigFile::beforeReplace = nullptr;
    TempHomeTest::TearDown();
  }
  std::string ProfileFolder() const { return Path("VennixGames/Glorboidz"); }
  // The profile files in the folder (the folder may not exist).
  std::vector<std::string> ProfileFiles() const {
    std::vector<std::string> out;
    for (const auto& n : platform::LoadDir(ProfileFolder()))
      if (TProfile::IsProfile(n)) out.push_back(n);
    return out;
  }

  inline static int saves = 0;
};

TEST_F(StartupTest, CreateOpensTheDisplayAndMakesTheServices) {
  auto game = TGlorboidGame::Create();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(platform::GraphicsWidth(), 800);
  EXPECT_EQ(platform::GraphicsHeight(), 600);
  ASSERT_NE(game->menucontrols, nullptr);
  // The menu bindings are the input in use from the start; gamecontrols, profile and resources
  // stay null until a profile is chosen or loading hands the registry over.
  EXPECT_EQ(game->controls, game->menucontrols);
  const TController& m = *game->menucontrols;
  // Order is up, down, left, right, A, B, C; B and C are unbound, shown as 0.
  EXPECT_EQ((std::vector<int>{m.defined_up, m.defined_down, m.defined_left, m.defined_right, m.defined_A,
                              m.defined_B, m.defined_C}),
            (std::vector<int>{38, 40, 37, 39, 13, 0, 0}));
  EXPECT_EQ(game->gamecontrols, nullptr);
  EXPECT_EQ(game->profile, nullptr);
  EXPECT_EQ(game->resources, nullptr);
  EXPECT_EQ(game->title, "Glorboid");
  EXPECT_EQ(game->SelectedShip, -1);
  EXPECT_EQ(game->lastscore, 0);
  EXPECT_EQ(game->sheepmode, 0);
  ASSERT_NE(std::dynamic_pointer_cast<TGlorboidSoundManager>(game->soundmanager), nullptr);
  EXPECT_DOUBLE_EQ(game->soundmanager->VolumeFX, 0.8);
  EXPECT_DOUBLE_EQ(game->soundmanager->VolumeMusic, 0.8);
  EXPECT_EQ(game->soundmanager->Resources, nullptr);
  ASSERT_NE(game->screen, nullptr);
  EXPECT_EQ(game->screen->UpperX, 800);
  EXPECT_EQ(game->screen->UpperY, 600);
  // Images loaded from now on are drawn about their centre.
  auto image = platform::LoadImage(platform::CreatePixmap(10, 6));
  platform::DrawImage(image, 0, 0);
  EXPECT_EQ(platform::headless::Draws().back().image_handle_x, 5);
  EXPECT_EQ(platform::headless::Draws().back().image_handle_y, 3);
}

TEST_F(StartupTest, ScoreServerSetting) {
  struct Case {
    const char* setting;  // nullptr: unset
    std::string host;
    int port;
    std::string home;
  };
  const Case cases[] = {
      {nullptr, "scores.glorboidz.invalid", 80, "http://scores.glorboidz.invalid/"},
      {"", "scores.glorboidz.invalid", 80, "http://scores.glorboidz.invalid/"},
      {"example.test", "example.test", 80, "http://example.test/"},
      {"127.0.0.1:8081", "127.0.0.1", 8081, "http://127.0.0.1:8081/"},
      {"example.test:80", "example.test", 80, "http://example.test/"},
      {"example.test:http", "example.test", 80, "http://example.test/"},
      {"example.test:99999", "example.test", 80, "http://example.test/"},
  };
  for (const auto& c : cases) {
    if (c.setting == nullptr) {
      ::unsetenv("GLORBOIDZ_SCORE_SERVER");
    } else {
      ::setenv("GLORBOIDZ_SCORE_SERVER", c.setting, 1);
    }
    // A fresh game for each case, so no value carries over from the previous setting.
    TGlorboidGame game;
    game.ReadScoreServer();
    // The setting may be null, which cannot be streamed, hence the label.
    const std::string label = c.setting == nullptr ? "(unset)" : c.setting;
    EXPECT_EQ(game.HOST, c.host) << label;
    EXPECT_EQ(game.PORT, c.port) << label;
    EXPECT_EQ(game.URL_HOME, c.home) << label;
    EXPECT_EQ(game.URL_SIGNUP, c.home + "signup/") << label;
    EXPECT_EQ(game.URL_SCORES, c.home + "scores/glorboidz/") << label;
    EXPECT_EQ(game.URL_SCORES_UNREGISTERED, c.home + "scores/glorboidz/unregistered/") << label;
  }
  EXPECT_EQ(TGlorboidGame::AGENT, "Glorboidz V1.0 linux");
}

TEST_F(StartupTest, LoadingScreenGetsTheThreeListsAndTheFont) {
  auto game = TGlorboidGame::Create();
  ASSERT_NE(game, nullptr);
  std::shared_ptr<TGameStateSplash> splash;
  int height = 0;
  // On the first presented frame the splash is the only state and the game font is current; the
  // height is taken then, and the close request makes Init return.
  EachFrame([&](int frame) {
    if (frame == 1) {
      ASSERT_EQ(game->states.size(), 1u);
      splash = std::dynamic_pointer_cast<TGameStateSplash>(game->states[0]);
      height = platform::TextHeight("Glorboid");
      platform::headless::RequestClose();
    }
  });
  game->Init();
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->id, TGlorboidGame::STATE_SPLASH);
  EXPECT_EQ(splash->controls, game->menucontrols);
  EXPECT_EQ(splash->soundmanager, game->soundmanager);
  EXPECT_EQ(splash->loops, (std::vector<std::string>{"incbin::fx/brokencircuit06.ogg",
                                                     "incbin::fx/mothershipdrone.ogg", "incbin::fx/orbit01.ogg",
                                                     "incbin::fx/telemetry02.ogg",
                                                     "incbin::music/brainfluid01.ogg"}));
  // The fixed indexes pin the order of the image list, not just its length.
  ASSERT_EQ(splash->images.size(), 118u);
  EXPECT_EQ(splash->images.front(), "incbin::images/antiglorb.png");
  EXPECT_EQ(splash->images[2], "incbin::images/vennixgames.png");
  EXPECT_EQ(splash->images[87], "incbin::images/ship_tree.png");
  EXPECT_EQ(splash->images[106], "incbin::images/volume_0.png");
  EXPECT_EQ(splash->images.back(), "incbin::images/yes.png");
  ASSERT_EQ(splash->sounds.size(), 19u);
  EXPECT_EQ(splash->sounds.front(), "incbin::fx/digiburst01.ogg");
  EXPECT_EQ(splash->sounds.back(), "incbin::fx/smooth_button_click09.ogg");

  // Together with the font they name every embedded file, each once.
  std::set<std::string> named = {"fonts/spacepatrol.ttf"};
  for (const auto* list : {&splash->loops, &splash->images, &splash->sounds})
    for (const auto& n : *list) EXPECT_TRUE(named.insert(n.substr(8)).second) << n;
  // 143 is the font plus 5 loops, 118 images and 19 sounds.
  EXPECT_EQ(named.size(), 143u);
  // The named set is compared with every embedded file only in builds that embed all resources.
  if (GLORBOIDZ_ALL_RESOURCES) {
    const auto embedded = platform::IncbinNames();
    EXPECT_EQ(std::set<std::string>(embedded.begin(), embedded.end()), named);
  }

  // The game font at its size is the current font.
  platform::SetImageFont(platform::LoadImageFont("incbin::fonts/spacepatrol.ttf", 128));
  EXPECT_EQ(height, platform::TextHeight("Glorboid"));
  EXPECT_GT(height, 100);
}

TEST_F(StartupTest, ClosingTheWindowWhileLoadingWritesNoProfile) {
  auto game = TGlorboidGame::Create();
  ASSERT_NE(game, nullptr);
  EachFrame([&](int frame) {
    if (frame == 5) platform::headless::RequestClose();
  });
  game->Init();
  EXPECT_EQ(game->done, 1);
  EXPECT_EQ(game->status, 0);
  // The loop stops on the frame of the close request; no profile is current while loading, so
  // nothing is written.
  EXPECT_EQ(platform::headless::Frame(), 5);
  EXPECT_EQ(saves, 0);
  EXPECT_TRUE(ProfileFiles().empty());
}

TEST_F(StartupTest, NoDisplayEndsWithOneLine) {
  // With graphics failing, Create gives null after a single stderr line, before any profile
  // exists.
  platform::headless::FailGraphics(true);
  ::testing::internal::CaptureStderr();
  auto game = TGlorboidGame::Create();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(game, nullptr);
  EXPECT_EQ(said, "glorboidz: cannot open the 800x600 display\n");
  EXPECT_TRUE(ProfileFiles().empty());
}

TEST_F(StartupTest, NoFontEndsWithOneLineAndStatusOne) {
  static const uint8_t garbage[] = {1, 2, 3, 4};
  // Registered after SetUp, so the font name now yields four bytes that no font loader accepts.
  platform::RegisterIncbin("fonts/spacepatrol.ttf", garbage, sizeof garbage);
  auto game = TGlorboidGame::Create();
  ASSERT_NE(game, nullptr);
  game->profile = TProfile::Create("bob", nullptr);
  // Reset after the profile is made, so that only writes during Init are counted: a failed font
  // ends the program without a frame, a state or a save, even with a profile current.
  saves = 0;
  ::testing::internal::CaptureStderr();
  game->Init();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "glorboidz: cannot open the game font incbin::fonts/spacepatrol.ttf\n");
  EXPECT_EQ(game->status, 1);
  EXPECT_EQ(platform::headless::Frame(), 0);
  EXPECT_TRUE(game->states.empty());
  EXPECT_EQ(saves, 0);
}

TEST_F(StartupTest, GameBindingsAreTheProfileKeysLowBytes) {
  auto game = TGlorboidGame::Create();
  ASSERT_NE(game, nullptr);
  game->profile = TProfile::Create("bob", nullptr);
  game->profile->setKeyThrust(87);
  game->profile->setKeyBrake(83);
  game->profile->setKeyLeft(300);
  game->profile->setKeyRight(-1);
  game->profile->setKeyFire(32);
  game->setGameControls();
  const TController& g = *game->gamecontrols;
  // Each binding keeps the low byte of the profile key: 300 becomes 44 (300 − 256) and −1 becomes
  // 255.
  EXPECT_EQ((std::vector<int>{g.defined_up, g.defined_down, g.defined_left, g.defined_right, g.defined_A,
                              g.defined_B, g.defined_C}),
            (std::vector<int>{87, 83, 44, 255, 32, 0, 0}));
  EXPECT_EQ(g.inRepeat, 1);
  // The input in use stays the menu bindings.
  EXPECT_EQ(game->controls, game->menucontrols);
  auto before = game->gamecontrols;
  // Each call builds a new controller rather than updating the old one.
  game->setGameControls();
  EXPECT_NE(game->gamecontrols, before);
}

// Each way out saves the current profile once, with what it holds in memory.
TEST_F(StartupTest, EveryWayOutWritesTheCurrentProfileOnce) {
  enum Way { CLOSE, EXIT_EVENT, ESCAPE_ON_LOADING };
  for (Way way : {CLOSE, EXIT_EVENT, ESCAPE_ON_LOADING}) {
    SCOPED_TRACE(way);
    // The backend is reset for each way out, so the frame counts start again from zero.
    platform::headless::Reset();
    auto game = TGlorboidGame::Create();
    ASSERT_NE(game, nullptr);
    game->profile = TProfile::Create("bob", nullptr);
    // A pod count that differs for each way, so reading the file back proves this pass's save and
    // not an earlier one.
    game->profile->setPods(17 + way);
    saves = 0;
    if (way == ESCAPE_ON_LOADING) {
      EachFrame([](int frame) {
        // Escape tapped after frame 3 is seen on the next update, which is why the loop ends at
        // frame 4.
        if (frame == 3) platform::headless::KeyTap(VK_ESCAPE);
      });
      game->Init();
      EXPECT_EQ(platform::headless::Frame(), 4);
    } else {
      auto state = std::make_shared<ScriptedState>();
      state->id = TGlorboidGame::STATE_MENU_MAIN;
      state->when = 4;
      // For CLOSE the state reports EVENT_OK, and the window close requested at frame 4 ends the
      // run instead.
      state->event = way == EXIT_EVENT ? TGameState::EVENT_EXIT : TGameState::EVENT_OK;
      EachFrame([way](int frame) {
        if (way == CLOSE && frame == 4) platform::headless::RequestClose();
      });
      game->PushState(state);
      game->Run();
      EXPECT_EQ(platform::headless::Frame(), 4);
    }
    EXPECT_EQ(game->done, 1);
    EXPECT_EQ(saves, 1);
    // Read from disk, so the pods show what was written, not what is held in memory.
    EXPECT_EQ(TProfile::Create("bob", nullptr)->getPods(), 17 + way);
  }
}
