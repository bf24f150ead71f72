/*
 * Adds a countdown to the base game. Update spends a frame either on the power phase or on the
 * timer, and then hands over to the base Update. A pod either adds time or, by overfilling the
 * timer, starts a power phase. Render draws the base display, then a bar whose width is Timer as a
 * part of 150 pixels of TimerStart. Instances must come from Create, which sets all fields.
 */
#include "game/TGameModeTimeAttack.h"

#include "game/TGameFont.h"
#include "game/TGlorboidSoundManager.h"
#include "platform/graphics.h"
#include "util/TColor.h"
#include "util/TPlayArea.h"
#include "util/TResources.h"

std::shared_ptr<TGameModeTimeAttack> TGameModeTimeAttack::Create(
    const std::shared_ptr<TPlayArea>& pa, const std::shared_ptr<TResources>& r,
    const std::shared_ptr<TGlorboidSoundManager>& sm) {
  auto mode = std::make_shared<TGameModeTimeAttack>();
  mode->InitialiseGameMode(pa, r, sm);
  mode->TimeBonus = 400;
  mode->PowerBonus = 200;
  // InitialiseGameMode has just set TimerStart to 2000, so the first life starts with a full bar.
  mode->Timer = mode->TimerStart;
  // Read from the embedded file itself: the bar is cut from its pixels.
  mode->TimerBar = platform::LoadPixmap("incbin::images/timer_bar.png");
  mode->TimerBorder = r->GetImage("incbin::images/timer_border.png");
  mode->PowerTimer = 0;
  mode->PowerMultiplier = 1;
  // One slot for each width from 0 to the full pixmap width, so every width Render keeps after its
  // cut is a valid index.
  mode->barImages_.resize(static_cast<size_t>(platform::PixmapWidth(mode->TimerBar)) + 1);
  mode->white_ = TColor::Create(255, 255, 255);
  return mode;
}

void TGameModeTimeAttack::Destabilise() {
  TGameMode::Destabilise();
  // 400 frames per pod at first, down by one each step to 100.
  if (TimeBonus > TIME_BONUS_MIN) TimeBonus = TimeBonus - 1;
}

void TGameModeTimeAttack::PlayerHit(int s) {
  TGameMode::PlayerHit(s);
  // A loss ends any power phase at once.
  PowerTimer = 0;
  PowerMultiplier = 1;
}

void TGameModeTimeAttack::PowerPodCollect(int x, int y) {
  // First, so that the time bonus and the full timer below are those after
  // this pod's own ramp step.
  TGameMode::PowerPodCollect(x, y);
  // The timer stands still in a power phase, so pods add no time to it.
  if (PowerTimer > 0) {
    // Shown, never scored: the score server receives the scores as they are.
    ShowText(PowerBonus * PowerMultiplier * Multiplier, x, y);
    if (PowerMultiplier < 8) PowerMultiplier = PowerMultiplier + 1;
  } else {
    // With TimeBonus 400 and TimerStart near 2000, a timer at 1700 reaches 2100, is cut to the
    // full value and starts a 200-frame phase. At 1500 it only becomes 1900.
    Timer = Timer + TimeBonus;
    ShowText("Extend!", x, y);
    if (Timer > TimerStart) {
      Timer = TimerStart;
      PowerTimer = PowerBonus;
      PowerMultiplier = 1;
    }
  }
}

uint8_t TGameModeTimeAttack::Update(int n) {
  // When no life is being played, only the bonus sound is stopped.
  if (Active != 0) {
    if (PowerTimer > 0) {
      PowerTimer = PowerTimer - 1;
      // Entered from 1.0, the first step passes 0.8, so dAlpha turns. The alpha then falls to 0.2
      // and swings between 0.2 and 0.8.
      alpha = alpha + dAlpha;
      if ((alpha >= 0.8f && dAlpha > 0) || (alpha <= 0.2f && dAlpha < 0)) dAlpha = -dAlpha;
      soundmanager->PlayTimerBonus();
    } else {
      soundmanager->StopTimerBonus();
      alpha = 1.0f;
      if (Timer > 0) {
        Timer = Timer - 1;
        // Closer together as time runs out: 800 and 600, every 50 from 450,
        // every 25 from 225.
        if (Timer < 250) {
          if (Timer % 25 == 0) soundmanager->PlayTimerAlert();
        } else if (Timer < 500) {
          if (Timer % 50 == 0) soundmanager->PlayTimerAlert();
        } else if (Timer < 1000) {
          if (Timer % 200 == 0) soundmanager->PlayTimerAlert();
        }
      } else {
        // At once: messages and the multiplier stand still in this frame.
        Active = 0;
        return STATUS_TIME_OUT;
      }
    }
  } else {
    soundmanager->StopTimerBonus();
  }
  return TGameMode::Update(n);
}

void TGameModeTimeAttack::Render() {
  TGameMode::Render();
  TGameFont::WriteText("Time: ", 50, 50, 0.2f, 0, 0, 1.0f);
  TPlayArea::SetContext(1.0f, platform::ALPHABLEND, white_, 0, 1, 1);
  platform::DrawImage(TimerBorder, 201, 71);
  TPlayArea::NewAlpha(alpha);
  // For example, Timer 1000 with TimerStart 2000 gives 75 pixels. The 150 is fixed, so the cut
  // below keeps w within the pixmap.
  int w = static_cast<int>(static_cast<float>(Timer) * (150.0f / static_cast<float>(TimerStart)));
  const int h = platform::PixmapHeight(TimerBar);
  const int full = platform::PixmapWidth(TimerBar);
  if (w > full) w = full;
  // A width of 0, as at the very end of the timer, draws no bar.
  if (w >= 1 && h >= 1) {
    platform::TImage& bar = barImages_[static_cast<size_t>(w)];
    // Built once per width and kept in barImages_ for later frames.
    if (bar == nullptr) {
      bar = platform::LoadImage(platform::CopyPixmap(platform::PixmapWindow(TimerBar, 0, 0, w, h)));
      platform::SetImageHandle(bar, 0, 0);
    }
    platform::DrawImage(bar, 126, 63);
  }
}
