// The play screen frame by frame: the starting ring, the glorboid limit,
// bursts and divisions with their fans, the shot and anti-glorb collisions,
// absorption, losses and the next life, time-out timing, pods, game over on
// the first quiet frame, waiting and pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "game/TExplosion.h"
#include "platform/system.h"
#include "support/play_fixture.h"
#include "util/TParticleArray.h"
#include "util/TParticleManager.h"

namespace hl = platform::headless;

namespace {

class PlayTest : public PlayFixture {};

float Wrapped(float d) {
  while (d < 0) d += 360;
  while (d >= 360) d -= 360;
  return d;
}

TEST_F(PlayTest, StartingRingKeepsEachGlorboidInItsSector) {
  struct Case {
    int asked, laid;
  };
  const Case cases[] = {{0, 2}, {1, 2}, {2, 2}, {10, 10}, {11, 10}, {200, 10}};
  for (const Case& c : cases) {
    const int step = 360 / c.laid;
    int lowest = 360, highest = -1;
    for (int ring = 0; ring < 300; ++ring) {
      ClearGlorboids();
      const int multiplier = mode->Multiplier;
      play->AddGlorboidStart(static_cast<uint8_t>(c.asked));
      ASSERT_EQ(static_cast<int>(play->glorboids.size()), c.laid) << c.asked;
      EXPECT_EQ(mode->Multiplier, multiplier + c.laid);
      for (int i = 0; i < c.laid; ++i) {
        const auto& g = play->glorboids[static_cast<size_t>(i)];
        const int offset = static_cast<int>(g->direction) - i * step;
        lowest = std::min(lowest, offset);
        highest = std::max(highest, offset);
        // On the circle of radius UpperY / 3, heading straight out.
        EXPECT_EQ(g->x, static_cast<float>(400 + 200 * platform::Cos(g->direction)));
        EXPECT_EQ(g->y, static_cast<float>(300 + 200 * platform::Sin(g->direction)));
        EXPECT_EQ(g->velocity, 2.0f);
        EXPECT_EQ(g->state, TGlorboid::STATE_WAITING);
      }
    }
    EXPECT_GE(lowest, 0) << c.asked;
    EXPECT_LE(highest, step - 10) << c.asked;
    // Narrow sectors are drawn often enough to reach both ends.
    if (step <= 40) {
      EXPECT_EQ(lowest, 0) << c.asked;
      EXPECT_EQ(highest, step - 10) << c.asked;
    }
  }
}

TEST_F(PlayTest, NoMoreThan255Glorboids) {
  while (play->glorboids.size() < 254) AddGlorboid(700, 500);
  play->AddGlorboid(100, 100, 0, 0);
  EXPECT_EQ(play->glorboids.size(), 255u);
  play->AddGlorboid(100, 100, 0, 0);
  EXPECT_EQ(play->glorboids.size(), 255u);
}

TEST_F(PlayTest, ABurstFiresAFanOfItsHitsAndExplodes) {
  ClearGlorboids();
  auto g = AddGlorboid(300, 200);
  g->hits = 6;
  const int explode = Sounding("digiburst01");
  play->RemoveGlorboid(0);
  EXPECT_TRUE(play->glorboids.empty());
  // Ship at the centre, down and to the right: ATan(1) - 180.
  std::vector<float> directions;
  for (const auto& a : *play->antiglorbs) {
    EXPECT_EQ(a->x, 300);
    EXPECT_EQ(a->y, 200);
    EXPECT_EQ(a->velocity, mode->AnitGlorbSpeed);
    directions.push_back(Wrapped(a->direction));
  }
  EXPECT_EQ(directions, (std::vector<float>{225, 285, 345, 45, 105, 165}));
  ASSERT_EQ(Bursts(), 1u);
  auto burst = std::static_pointer_cast<TParticleArray>(play->particles->systems->Last());
  EXPECT_EQ(burst->particles.size(), 90u);
  EXPECT_EQ(Sounding("digiburst01"), explode + 1);
  EXPECT_EQ(mode->getScore(), 0);
}

TEST_F(PlayTest, BurstingKeepsTheOrderOfTheOthers) {
  ClearGlorboids();
  auto a = AddGlorboid(100, 100);
  auto b = AddGlorboid(300, 100);
  auto c = AddGlorboid(500, 100);
  play->RemoveGlorboid(2);
  EXPECT_EQ(play->glorboids, (std::vector<std::shared_ptr<TGlorboid>>{a, b}));
  play->RemoveGlorboid(0);
  EXPECT_EQ(play->glorboids, (std::vector<std::shared_ptr<TGlorboid>>{b}));
}

TEST_F(PlayTest, FanAimIsTheGamesOwnArcTangent) {
  struct Case {
    float gx, gy;
    float first;  // direction of the first anti-glorb, range 360
  };
  // The ship waits at (400, 300).
  const Case cases[] = {
      {300, 300, 180},  // level, ship to the right: 180, no half-range offset
      {500, 300, 0},    // level, ship to the left
      {400, 300, 0},    // on the ship
      {500, 400, 45},   // up and left: ATan(1) - 180 + 180
      {400, 200, 180},  // straight below: ATan(0) - 180
      {200, 100, 225},  // down and right: ATan(1) - 180
  };
  for (const Case& c : cases) {
    ClearGlorboids();
    play->antiglorbs->Clear();
    AddGlorboid(c.gx, c.gy);
    play->RemoveGlorboid(0);
    ASSERT_EQ(play->antiglorbs->Count(), 4u);
    EXPECT_FLOAT_EQ(Wrapped(play->antiglorbs->First()->direction), c.first) << c.gx << "," << c.gy;
  }
  // A ship straight to the right but a hair off level: the fan's centre
  // points down the screen, not at the ship.
  ClearGlorboids();
  play->antiglorbs->Clear();
  AddGlorboid(300, 299.99f);
  play->RemoveGlorboid(0);
  EXPECT_NEAR(Wrapped(play->antiglorbs->First()->direction + 180), 90, 0.01);
}

TEST_F(PlayTest, DivisionHalvesReleasesPodsAndScoresTimesTheGlorboids) {
  struct Case {
    int glorboids, pods;
    size_t after;
  };
  const Case cases[] = {{1, 4, 2}, {3, 4, 4}, {10, 8, 11}, {255, 8, 255}};
  for (const Case& c : cases) {
    NewGame();
    ClearGlorboids();
    auto g = AddGlorboid(200, 300, 1, 0);
    g->scale = 2.0f;
    // The others stand apart, out of sight, touching nothing.
    for (int k = 1; k < c.glorboids; ++k) AddGlorboid(static_cast<float>(1000 + 70 * k), 5000);
    Start();
    Frame();
    const auto hit = Sounding("scifi_general49");
    const auto divide = Sounding("scifi_general52");
    const size_t bursts = Bursts();
    AddShot(g->x + 2, g->y);
    Frame();
    EXPECT_EQ(play->glorboids.size(), c.after) << c.glorboids;
    EXPECT_EQ(static_cast<int>(play->powerpods->Count()), c.pods) << c.glorboids;
    EXPECT_EQ(mode->getScore(), 500 * c.glorboids) << c.glorboids;
    EXPECT_EQ(g->velocity, 0.5f);
    EXPECT_EQ(g->scale, 1.0f);
    for (const auto& p : *play->powerpods) {
      EXPECT_GE(p->velocity, mode->PowerPodSpeedMin);
      EXPECT_LE(p->velocity, mode->PowerPodSpeedMax);
    }
    if (c.after > static_cast<size_t>(c.glorboids)) {
      // The second half starts where g was, along its old direction, at
      // half its speed, and waits for the next frame.
      const auto& half = play->glorboids.back();
      EXPECT_EQ(half->x, 202);
      EXPECT_EQ(half->y, 300);
      EXPECT_EQ(Wrapped(half->direction), 0);
      EXPECT_EQ(half->velocity, 0.5f);
      // It joined the same pass and had its own (waiting) turn in it.
      EXPECT_NE(half->alpha, 1.0f);
      EXPECT_EQ(half->state, TGlorboid::STATE_WAITING);
    }
    // The division burst and the hit burst; the divide effect and the hit
    // effect once each.
    EXPECT_EQ(Bursts(), bursts + 2);
    EXPECT_EQ(Sounding("scifi_general52"), divide + 1);
    EXPECT_EQ(Sounding("scifi_general49"), hit + 1);
  }
}

TEST_F(PlayTest, OnlyTheFirstTouchingShotIsSpentOnAGlorboid) {
  ClearGlorboids();
  auto low = AddGlorboid(200, 300);
  auto high = AddGlorboid(270, 300);
  Start();
  Frame();
  const int hit = Sounding("scifi_general49");
  auto first = AddShot(195, 300);   // touches the lower one only
  auto spare = AddShot(210, 300);   // also the lower one only
  auto shared = AddShot(235, 300);  // touches both
  Frame();
  EXPECT_EQ(first->active, 0);
  EXPECT_EQ(spare->active, 1);
  // The lower one took its first shot; the shared one flew on to the higher.
  EXPECT_EQ(shared->active, 0);
  EXPECT_EQ(low->hits, 5);
  EXPECT_EQ(high->hits, 5);
  EXPECT_EQ(mode->getScore(), 2 * 100 * 2);
  // A plain hit sounds the hit effect twice in its frame.
  EXPECT_EQ(Sounding("scifi_general49"), hit + 4);
}

TEST_F(PlayTest, EveryShotTouchingAnAntiGlorbScores) {
  ClearGlorboids();
  AddGlorboid(100, 520);
  AddGlorboid(700, 520);
  Start();
  Frame();
  auto a = AddAntiGlorb(600, 150);
  auto s1 = AddShot(598, 150);
  auto s2 = AddShot(603, 150);
  const size_t bursts = Bursts();
  Frame();
  EXPECT_EQ(a->active, 0);
  EXPECT_EQ(s1->active, 0);
  EXPECT_EQ(s2->active, 0);
  EXPECT_EQ(mode->getScore(), 2 * 1000 * 2);
  EXPECT_EQ(Bursts(), bursts + 2);
  EXPECT_EQ(play->player->state, TPlayer::STATE_OK);
}

TEST_F(PlayTest, AnAntiGlorbOnTheShipLosesItNextFrameAndSparesTheShot) {
  auto a = AddAntiGlorb(420, 300);
  auto shot = AddShot(425, 300);
  ClearGlorboids();
  AddGlorboid(100, 520);
  AddGlorboid(700, 520);
  Start();
  Frame();
  EXPECT_EQ(play->player->state, TPlayer::STATE_HIT);
  EXPECT_EQ(a->active, 0);
  EXPECT_EQ(shot->active, 1);
  EXPECT_EQ(mode->getScore(), 0);
  EXPECT_EQ(play->glorboids.size(), 2u);
  const int explode = Sounding("digiburst02");
  Frame();
  EXPECT_EQ(play->player->state, TPlayer::STATE_DEAD);
  EXPECT_EQ(mode->Lives, 1);
  EXPECT_TRUE(play->glorboids.empty());
  EXPECT_EQ(play->GlorboidStart, 2);
  EXPECT_EQ(Sounding("digiburst02"), explode + 1);
}

TEST_F(PlayTest, AbsorbedAntiGlorbsMakeAGlorboidUnstableSilently) {
  ClearGlorboids();
  auto above = AddGlorboid(200, 300);
  auto below = AddGlorboid(600, 450);
  auto control = AddGlorboid(600, 150);
  Start();
  Frame();
  above->StabilityCounter = 800;
  below->StabilityCounter = 100;
  control->StabilityCounter = 100;
  auto a1 = AddAntiGlorb(205, 300);
  auto a2 = AddAntiGlorb(605, 450);
  const size_t bursts = Bursts();
  Frame();
  EXPECT_EQ(above->StabilityCounter, above->StabilityThreshold);
  EXPECT_EQ(below->StabilityCounter, control->StabilityCounter);
  EXPECT_EQ(a1->active, 0);
  EXPECT_EQ(a2->active, 0);
  EXPECT_EQ(mode->getScore(), 0);
  EXPECT_EQ(Bursts(), bursts);
  EXPECT_EQ(Sounding("brokencircuit06"), 1);
  // Spent anti-glorbs leave the list on the next pass.
  Frame();
  EXPECT_EQ(play->antiglorbs->Count(), 0u);
}

TEST_F(PlayTest, TouchingGlorboidsAskForTheirOwnBounceSounds) {
  ClearGlorboids();
  AddGlorboid(200, 300);
  AddGlorboid(255, 300);
  Start();
  Frame();
  EXPECT_EQ(Sounding("low_hit05"), 2);
  // Still sounding: the same channels ignore the next requests.
  Frame();
  EXPECT_EQ(Sounding("low_hit05"), 2);
}

TEST_F(PlayTest, TheNextLifeStartsWithTheGlorboidsLeftAtTheLoss) {
  struct Case {
    int at_loss, next;
  };
  const Case cases[] = {{0, 2}, {1, 2}, {7, 7}, {14, 10}};
  for (const Case& c : cases) {
    NewGame();
    ClearGlorboids();
    for (int k = 0; k < c.at_loss; ++k) {
      AddGlorboid(static_cast<float>(60 + 70 * (k % 10)), static_cast<float>(100 + 400 * (k / 10)));
    }
    Start();
    Frame();
    if (c.at_loss == 0) {
      // No glorboid left: HIT in the status step, the loss in the same frame.
      Frame();
      EXPECT_EQ(play->player->state, TPlayer::STATE_DEAD);
    } else {
      play->player->setState(TPlayer::STATE_HIT);
      Frame();
      EXPECT_EQ(static_cast<int>(play->antiglorbs->Count()), 4 * c.at_loss);
    }
    EXPECT_TRUE(play->glorboids.empty());
    AddPod(100, 300);
    int frames = 0;
    while (play->player->state != TPlayer::STATE_WAITING && frames < 2000) {
      EXPECT_EQ(Frame(), TGameState::EVENT_OK);
      ++frames;
    }
    EXPECT_EQ(static_cast<int>(play->glorboids.size()), c.next) << c.at_loss;
    EXPECT_EQ(mode->Lives, 1);
    EXPECT_EQ(mode->Timer, mode->TimerStart);
    EXPECT_EQ(play->powerpods->Count(), 0u);
    EXPECT_EQ(play->player->x, 400);
    EXPECT_EQ(play->player->y, 300);
  }
}

TEST_F(PlayTest, TimeOutEndsTheLifeOnTheFrameAfterZero) {
  Start();
  Frame();
  ASSERT_EQ(mode->Active, 1);
  mode->Timer = 1;
  Frame();
  EXPECT_EQ(mode->Timer, 0);
  EXPECT_EQ(play->player->state, TPlayer::STATE_OK);
  Frame();
  EXPECT_EQ(play->player->state, TPlayer::STATE_DEAD);
  EXPECT_EQ(mode->Lives, 1);
  EXPECT_EQ(play->antiglorbs->Count(), 8u);
  platform::Cls();
  play->Render();
  EXPECT_EQ(DrawnImage(Image("message_timeout")), 1);
}

TEST_F(PlayTest, PodsFeedTheTimerThenThePowerPhase) {
  ClearGlorboids();
  AddGlorboid(100, 520);
  AddGlorboid(700, 520);
  Start();
  Frame();
  mode->Timer = 1000;
  auto pod = AddPod(400, 300);
  const size_t bursts = Bursts();
  Frame();
  EXPECT_EQ(pod->active, 0);
  EXPECT_EQ(mode->getPowerPods(), 1);
  EXPECT_EQ(mode->Timer, 1000 - 1 + 399);
  EXPECT_EQ(mode->PowerTimer, 0);
  EXPECT_EQ(Bursts(), bursts + 1);
  Frame();
  EXPECT_EQ(play->powerpods->Count(), 0u);

  mode->Timer = mode->TimerStart - 5;
  AddPod(400, 300);
  Frame();
  EXPECT_EQ(mode->PowerTimer, 200);
  EXPECT_EQ(mode->Timer, mode->TimerStart);
  const int full = mode->Timer;
  AddPod(400, 300);
  Frame();
  EXPECT_EQ(mode->getPowerPods(), 3);
  EXPECT_EQ(mode->PowerMultiplier, 2);
  EXPECT_EQ(mode->getScore(), 0);
  EXPECT_EQ(mode->Timer, full);
}

TEST_F(PlayTest, GameOverOnTheFirstQuietFrame) {
  mode->Lives = 0;
  Start();
  Frame();
  play->player->setState(TPlayer::STATE_HIT);
  Frame();
  ASSERT_EQ(mode->Lives, -1);
  int frames = 0;
  for (; frames < 3000; ++frames) {
    const bool still = play->particles->isActive() == 0 && play->glorboids.empty() &&
                       play->antiglorbs->Count() == 0;
    const int event = Frame();
    EXPECT_EQ(event == TGameState::EVENT_DONE, still && mode->isActive() == 0) << frames;
    EXPECT_NE(play->player->state, TPlayer::STATE_WAITING);
    if (event == TGameState::EVENT_DONE) break;
  }
  // The game-over picture turns for 72 frames and holds for 240.
  EXPECT_GE(frames, 72 + 240);
  EXPECT_LT(frames, 3000);
  EXPECT_TRUE(play->glorboids.empty());
}

TEST_F(PlayTest, WhileTheShipWaitsOnlyItAndTheGlorboidsMove) {
  auto a = AddAntiGlorb(100, 100, 5, 0);
  auto pod = AddPod(150, 150, 3, 0);
  auto g = play->glorboids[0];
  const float alpha = g->alpha;
  const float gx = g->x;
  const int ticks = play->ticks;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Frame(), TGameState::EVENT_OK);
  EXPECT_EQ(play->ticks, ticks + 5);
  EXPECT_EQ(a->x, 100);
  EXPECT_EQ(pod->x, 150);
  EXPECT_EQ(g->x, gx);
  EXPECT_NE(g->alpha, alpha);
  EXPECT_EQ(mode->Timer, mode->TimerStart);
  EXPECT_EQ(mode->Active, 0);
}

TEST_F(PlayTest, APausedFrameChangesNothing) {
  Start();
  Frame();
  play->SetPause(1);
  EXPECT_EQ(controls->inRepeat, 0);
  const int ticks = play->ticks;
  const int timer = mode->Timer;
  std::vector<float> xs;
  for (const auto& g : play->glorboids) xs.push_back(g->x);
  hl::KeyPress(VK_LEFT_KEY);
  const float facing = play->player->rotation;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Frame(), TGameState::EVENT_OK);
  EXPECT_EQ(play->ticks, ticks);
  EXPECT_EQ(mode->Timer, timer);
  EXPECT_EQ(play->player->rotation, facing);
  for (size_t i = 0; i < xs.size(); ++i) EXPECT_EQ(play->glorboids[i]->x, xs[i]);
  // The frozen scene still draws.
  EXPECT_GT(hl::LastFrameDraws().size(), 150u);
  play->SetPause(0);
  EXPECT_EQ(controls->inRepeat, 1);
  Frame();
  EXPECT_EQ(play->ticks, ticks + 1);
}

}  // namespace
