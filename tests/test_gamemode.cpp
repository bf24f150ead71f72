// The rules of a game and the time-attack mode: points times the multiplier,
// extra ships, the difficulty ramp, statuses, the timer with its alerts, time
// bonus and power phase, the timer bar and the head-up display.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "game/TGameMode.h"
#include "game/TGameModeTimeAttack.h"
#include "game/TPowerPod.h"
#include "platform/graphics.h"
#include "platform/headless.h"
#include "support/game_fixture.h"

namespace hl = platform::headless;

namespace {

class GameModeTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // GameFixture may skip the test, and then nothing else is set up.
    if (IsSkipped()) return;
    TPowerPod::InitialisePool(1);
    mode = TGameModeTimeAttack::Create(area, registry, sounds);
  }

  // Clears first so that Drawn() holds only this render's calls.
  void Draw() {
    platform::Cls();
    mode->Render();
  }

  std::shared_ptr<TGameModeTimeAttack> mode;
};

// Points = base × the count given to the last Update: 500 per divide, 1000 per anti-glorb hit and
// 100 per plain hit. The points are also drawn at the hit position.
TEST_F(GameModeTest, PointsAreTimesTheGlorboidsOfTheFrame) {
  struct Case {
    int glorboids;
    void (TGameMode::*event)(int, int);
    int points;
  };
  const Case cases[] = {
      {3, &TGameMode::GlorboidDivide, 1500},
      {1, &TGameMode::AntiGlorbHit, 1000},
      {2, &TGameMode::GlorboidHit, 200},
      {0, &TGameMode::GlorboidHit, 0},
  };
  for (const Case& c : cases) {
    // A new mode for each case, so the scores do not add up.
    mode = TGameModeTimeAttack::Create(area, registry, sounds);
    mode->Update(c.glorboids);
    (mode.get()->*c.event)(120, 340);
    EXPECT_EQ(mode->getScore(), c.points) << c.glorboids;
    Draw();
    bool shown = false;
    for (const auto& d : Drawn(hl::DrawCall::TEXT)) {
      shown |= d.text == std::to_string(c.points) && d.x == 120 && d.y == 340 && d.red == 255;
    }
    EXPECT_TRUE(shown) << c.points;
  }
}

TEST_F(GameModeTest, TheScoreStopsAtTheTopInsteadOfWrapping) {
  // 255 glorboids make one anti-glorb hit worth 255000. The second such hit would pass INT_MAX, so
  // the score stays there.
  mode->Update(255);
  mode->Score = INT_MAX - 300000;
  mode->AntiGlorbHit(10, 10);
  EXPECT_EQ(mode->getScore(), INT_MAX - 300000 + 255000);
  mode->AntiGlorbHit(10, 10);
  EXPECT_EQ(mode->getScore(), INT_MAX);
  mode->GlorboidHit(10, 10);
  EXPECT_EQ(mode->getScore(), INT_MAX);
}

TEST_F(GameModeTest, EveryFiftiethPodGivesAShip) {
  mode->Update(1);
  const float speed = mode->AnitGlorbSpeed;
  for (int pod = 1; pod <= 100; ++pod) {
    mode->PowerPodCollect(400, 300);
    // One extra ship per 50 pods: 49 gives 0, 50 gives 1 and 100 gives 2. The anti-glorb speed
    // rises by 1 with each extra ship.
    const int extra = pod / 50;
    EXPECT_EQ(mode->Lives, 2 + extra) << pod;
    EXPECT_EQ(mode->AnitGlorbSpeed, speed + static_cast<float>(extra)) << pod;
    if (pod == 49 || pod == 50) {
      Draw();
      EXPECT_EQ(DrawnImage(Image("message_extralife")), pod == 50 ? 1 : 0) << pod;
    }
  }
  // Pods are counted but add no score here.
  EXPECT_EQ(mode->getPowerPods(), 100);
  EXPECT_EQ(mode->getScore(), 0);
}

TEST_F(GameModeTest, RampStopsAtItsBounds) {
  for (int i = 0; i < 41; ++i) mode->Destabilise();
  EXPECT_EQ(mode->TimerStart, 1918);
  EXPECT_EQ(mode->StabilityStart, 959);
  EXPECT_EQ(mode->StabilityThreshold, 209);
  EXPECT_EQ(mode->TimeBonus, 359);
  EXPECT_EQ(mode->getAntiGlorbRange(), 319.0f);
  EXPECT_EQ(mode->getPowerPodRange(), 86.0f);
  // Single precision: forty steps end just short of 4, so a 41st is taken.
  EXPECT_GT(mode->PowerPodSpeedMax, 4.04f);
  const float top = mode->PowerPodSpeedMax;
  // After 625 steps every ramped value sits at its bound, and further steps change nothing.
  for (int i = 41; i < 625; ++i) mode->Destabilise();
  EXPECT_EQ(mode->TimerStart, 750);
  EXPECT_EQ(mode->StabilityStart, 400);
  EXPECT_EQ(mode->StabilityThreshold, 100);
  EXPECT_EQ(mode->TimeBonus, 100);
  EXPECT_EQ(mode->getAntiGlorbRange(), 90.0f);
  EXPECT_EQ(mode->getPowerPodRange(), 360.0f);
  EXPECT_EQ(mode->PowerPodSpeedMax, top);
}

TEST_F(GameModeTest, NoGlorboidsLeftEndsTheLifeOnce) {
  mode->Active = 1;
  // Reported once, with Active cleared. The next Update with no glorboids returns STATUS_OK.
  EXPECT_EQ(mode->Update(0), TGameMode::STATUS_GLORBOIDS_OUT);
  EXPECT_EQ(mode->Active, 0);
  EXPECT_EQ(mode->Update(0), TGameMode::STATUS_OK);
  Draw();
  EXPECT_EQ(DrawnImage(Image("message_allglorbedout")), 1);
  // The loss picture that follows is dropped while that main message shows.
  mode->PlayerHit(TGameMode::STATUS_GLORBOIDS_OUT);
  Draw();
  int loss = 0;
  for (const auto& m : mode->PLAYER_HIT_MESSAGES) loss += DrawnImage(m);
  EXPECT_EQ(loss, 0);
  EXPECT_EQ(mode->isActive(), 1);
}

TEST_F(GameModeTest, TheLastShipEndsTheGame) {
  mode->PlayerHit(TGameMode::STATUS_TIME_OUT);
  Draw();
  EXPECT_EQ(DrawnImage(Image("message_timeout")), 1);
  EXPECT_EQ(mode->Update(2), TGameMode::STATUS_OK);
  while (mode->isActive() != 0) mode->Update(2);
  mode->PlayerHit(TGameMode::STATUS_OK);
  while (mode->isActive() != 0) mode->Update(2);
  // The last one, lost to the timer, shows game over, not the time-out.
  mode->PlayerHit(TGameMode::STATUS_TIME_OUT);
  // Lives go 2, 1, 0, -1, yet the head-up display shows "Ships: 0".
  EXPECT_EQ(mode->Lives, -1);
  int frames = 0;
  for (; mode->isActive() != 0; ++frames) {
    if (frames == 0) {
      Draw();
      EXPECT_EQ(DrawnImage(Image("message_gameover")), 1);
      EXPECT_EQ(DrawnImage(Image("message_timeout")), 0);
      EXPECT_TRUE(HasText("Ships: 0"));
    }
    EXPECT_EQ(mode->Update(2), TGameMode::STATUS_GAME_OVER);
  }
  // 72 frames of turning, 240 held, one that ends it, one that removes it.
  EXPECT_EQ(frames, 72 + 240 + 2);
  // Once the game is over, every further Update keeps returning STATUS_GAME_OVER.
  EXPECT_EQ(mode->Update(2), TGameMode::STATUS_GAME_OVER);
}

TEST_F(GameModeTest, HeadUpDisplay) {
  mode->Update(7);
  mode->Lives = 3;
  mode->PowerPods = 12;
  mode->Score = 4500;
  mode->Timer = 2000;
  Draw();
  struct Where {
    std::string text;
    float x, y;
  };
  const Where expected[] = {{"Ships: 3", 50, 20},      {"Power Pods: 12", 300, 20},
                            {"Multiplier: x7", 600, 20}, {"Score: 4500", 300, 50},
                            {"Time: ", 50, 50}};
  std::vector<hl::DrawCall> texts;
  for (const auto& d : Drawn(hl::DrawCall::TEXT)) {
    // Red 255 keeps the white text and drops the blue shadows, which are drawn first.
    if (d.red == 255) texts.push_back(d);
  }
  ASSERT_EQ(texts.size(), 5u);
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(texts[i].text, expected[i].text);
    EXPECT_EQ(texts[i].x, expected[i].x);
    EXPECT_EQ(texts[i].y, expected[i].y);
    EXPECT_FLOAT_EQ(texts[i].scale_x, 0.2f);
  }
  const auto images = Drawn(hl::DrawCall::IMAGE);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].image, mode->TimerBorder);
  EXPECT_EQ(images[0].x, 201);
  EXPECT_EQ(images[0].y, 71);
  EXPECT_EQ(platform::ImageWidth(images[1].image), 150);
  EXPECT_EQ(platform::ImageHeight(images[1].image), 16);
  EXPECT_EQ(images[1].x, 126);
  EXPECT_EQ(images[1].y, 63);
  EXPECT_EQ(images[1].image_handle_x, 0);
  EXPECT_EQ(images[1].image_handle_y, 0);
}

// Width = timer × 150 / start, truncated and capped at 150. 1000 of 2000 gives 75. 14 gives 1.05,
// so 1. 13 gives 0.975, so 0 and no bar image at all. 1990 against 1900 is capped at 150.
TEST_F(GameModeTest, BarWidthFollowsTheTimer) {
  struct Case {
    int timer, start, width;
  };
  const Case cases[] = {{2000, 2000, 150}, {1000, 2000, 75}, {14, 2000, 1}, {13, 2000, 0},
                        {0, 2000, 0},      {1990, 1900, 150}, {750, 750, 150}};
  for (const Case& c : cases) {
    mode->Timer = c.timer;
    mode->TimerStart = c.start;
    Draw();
    const auto images = Drawn(hl::DrawCall::IMAGE);
    ASSERT_EQ(images.size(), c.width > 0 ? 2u : 1u) << c.timer;
    if (c.width > 0) {
      EXPECT_EQ(platform::ImageWidth(images[1].image), c.width) << c.timer;
    }
  }
}

TEST_F(GameModeTest, TimeRunsOutOnTheFrameAfterZero) {
  mode->Active = 1;
  mode->Update(2);
  mode->Timer = 1;
  const int alerts = Sounding("scifielectronic38");
  EXPECT_EQ(mode->Update(2), TGameMode::STATUS_OK);
  EXPECT_EQ(mode->Timer, 0);
  EXPECT_EQ(Sounding("scifielectronic38"), alerts + 1);
  // The time-out frame leaves the base's work undone: the multiplier keeps
  // the last count and a fresh message does not advance.
  mode->AddScore(100, 10, 10);
  // The time-out is reported one update after the timer reached 0, and Active is cleared.
  EXPECT_EQ(mode->Update(5), TGameMode::STATUS_TIME_OUT);
  EXPECT_EQ(mode->Active, 0);
  EXPECT_EQ(mode->Multiplier, 2);
  Draw();
  for (const auto& d : Drawn(hl::DrawCall::TEXT)) {
    if (d.text == "200") {
      EXPECT_FLOAT_EQ(d.scale_x, 0.1f);
    }
  }
  // Without Active the timer stands still.
  EXPECT_EQ(mode->Update(5), TGameMode::STATUS_OK);
  EXPECT_EQ(mode->Timer, 0);
  // reset refills the timer to its current full value.
  mode->reset();
  EXPECT_EQ(mode->Timer, mode->TimerStart);
}

TEST_F(GameModeTest, AlertsCloserTogetherAsTimeRunsOut) {
  mode->Active = 1;
  std::vector<int> at;
  while (mode->Timer > 0) {
    const int before = Sounding("scifielectronic38");
    mode->Update(2);
    if (Sounding("scifielectronic38") > before) at.push_back(mode->Timer);
    // Let the alert end so that the next one is counted afresh.
    if (Sounding("scifielectronic38") > 0) sounds->Stop();
  }
  // The spacing shrinks from 200 to 150, then 50, then 25 as the timer nears 0.
  const std::vector<int> expected = {800, 600, 450, 400, 350, 300, 250, 225, 200,
                                     175, 150, 125, 100, 75,  50,  25,  0};
  EXPECT_EQ(at, expected);
}

TEST_F(GameModeTest, PodsAddTimeAndStartThePowerPhase) {
  mode->Active = 1;
  mode->Update(2);
  mode->Timer = 1000;
  // The pod's own ramp step comes first: 399 frames, against a full 1998.
  mode->PowerPodCollect(200, 150);
  EXPECT_EQ(mode->Timer, 1399);
  EXPECT_EQ(mode->TimerStart, 1998);
  EXPECT_EQ(mode->PowerTimer, 0);
  Draw();
  EXPECT_TRUE(HasText("Extend!"));
  mode->Timer = 1800;
  // After the ramp step, 1800 + 399 exceeds the full 1996. The timer is capped there, and the
  // overflow starts a 200-frame power phase.
  mode->PowerPodCollect(200, 150);
  EXPECT_EQ(mode->Timer, 1996);
  EXPECT_EQ(mode->PowerTimer, 200);
  EXPECT_EQ(mode->PowerMultiplier, 1);

  // In the phase, two glorboids: 400, 800, ... up to 3200, then 3200 again;
  // none of it scores and the timer stands still (while the ramp lowers the
  // full value below it).
  std::vector<std::string> shown;
  for (int pod = 0; pod < 10; ++pod) {
    mode->Update(2);
    platform::Cls();
    mode->PowerPodCollect(500, 400);
    mode->Render();
    for (const auto& d : Drawn(hl::DrawCall::TEXT)) {
      // White text at the pod's x and at scale 0.1 is the points message.
      if (d.red == 255 && d.x == 500 && d.scale_x == 0.1f) shown.push_back(d.text);
    }
  }
  // Each pod in the phase shows 200 × 2 glorboids × a multiplier that rises by one per pod and
  // stops at 8. 10 updates take PowerTimer from 200 to 190.
  const std::vector<std::string> expected = {"400",  "800",  "1200", "1600", "2000",
                                             "2400", "2800", "3200", "3200", "3200"};
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(mode->getScore(), 0);
  EXPECT_EQ(mode->Timer, 1996);
  EXPECT_LT(mode->TimerStart, 1996);
  EXPECT_EQ(mode->PowerTimer, 190);
}

TEST_F(GameModeTest, PowerPhasePulsesTheBarAndLoops) {
  mode->Active = 1;
  mode->Timer = mode->TimerStart;
  mode->PowerTimer = mode->PowerBonus;
  std::vector<float> alphas;
  for (int i = 0; i < 60; ++i) {
    mode->Update(2);
    alphas.push_back(mode->alpha);
  }
  EXPECT_EQ(alphas[0], 1.025f);
  EXPECT_LT(alphas[1], 1.025f);
  float low = 1, high = 0;
  // Skips the first frames, which are still falling from above 1.
  for (size_t i = 10; i < alphas.size(); ++i) {
    low = std::min(low, alphas[i]);
    high = std::max(high, alphas[i]);
  }
  EXPECT_NEAR(low, 0.175f, 1e-5);
  EXPECT_NEAR(high, 0.8f, 1e-5);
  EXPECT_EQ(mode->Timer, mode->TimerStart);
  EXPECT_EQ(Sounding("orbit01"), 1);
  Draw();
  // The second image is the timer bar, drawn with the pulsing alpha.
  EXPECT_EQ(Drawn(hl::DrawCall::IMAGE)[1].alpha, mode->alpha);

  // A lost ship ends the phase; its loop stops on the next update.
  mode->PlayerHit(TGameMode::STATUS_OK);
  EXPECT_EQ(mode->PowerTimer, 0);
  EXPECT_EQ(mode->PowerMultiplier, 1);
  EXPECT_EQ(Sounding("orbit01"), 1);
  mode->Update(2);
  EXPECT_EQ(Sounding("orbit01"), 0);
}

}  // namespace
